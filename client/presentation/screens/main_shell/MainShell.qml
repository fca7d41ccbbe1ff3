pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The signed-in user's page: the five main pages side by side, moved only by code, and the
// floating bar over them. The page shown is NavigationProvider's; every decision, also which
// pages are built, is MainShellController's.
Item {
    id: root
    objectName: "mainShell"
    property AppShell shell: null
    property MainShellController controller: shell ? shell.createMainShellController(root) : null
    // The window's sheets and snackbars, handed on to the pages that take them.
    property Item feedback: null
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }

    readonly property int currentIndex: controller ? controller.currentIndex : 0
    // Where the page view stands, eased to the shown page.
    property real position: currentIndex
    Behavior on position { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
    // The bar's band at the bottom, which the pages keep clear.
    readonly property real barInset: 12 + bar.height + 24

    // Delegates see only their model: each page brings its properties and its place.
    readonly property var pageEntries: !controller ? [] : Array.from(controller.pages).map(function(page, i) {
        return {
            source: page.source,
            properties: Object.assign({ shell: root.shell, bottomInset: root.barInset }, page.properties),
            // The first page on the leading edge: on the right in a right-to-left layout.
            offset: function() { return (i - root.position) * pageView.width * (L10n.rtl ? -1 : 1); },
            inView: function() { return Math.abs(i - root.position) < 1; }
        };
    })

    Rectangle { anchors.fill: parent; color: Brand.bg }

    Item {
        id: pageView
        objectName: "mainShellPages"
        anchors.fill: parent
        clip: true
        Repeater {
            model: root.pageEntries
            delegate: Loader {
                id: slot
                required property var modelData
                required property int index
                // The loaded page untyped: not every page takes the feedback.
                readonly property var loadedPage: item
                // What the page takes, read once it is loaded: a binding's `when` that read the
                // page's property would depend on the value the binding itself sets (a binding loop).
                property bool takesFeedback: false
                property bool takesMainShell: false
                onLoadedPageChanged: {
                    slot.takesFeedback = slot.loadedPage !== null && slot.loadedPage.feedback !== undefined;
                    slot.takesMainShell = slot.loadedPage !== null && slot.loadedPage.mainShell !== undefined;
                }
                objectName: "mainShellPage" + index
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0
                x: modelData.offset()
                visible: modelData.inView()
                // A page is built once the controller says so (the first time it is shown).
                readonly property bool built: root.controller !== null && root.controller.builtPages[index] === true
                function build() { if (slot.built && slot.status === Loader.Null) slot.setSource(slot.modelData.source, slot.modelData.properties); }
                onBuiltChanged: build()
                Component.onCompleted: build()
                // The wallet page reports its sub-page and takes the one picked in the bar.
                Connections {
                    target: slot.loadedPage !== null && slot.loadedPage.switchToTab !== undefined ? slot.loadedPage : null
                    ignoreUnknownSignals: true
                    function onWalletTabChanged(subTab) { root.controller.walletTabChanged(subTab); }
                }
                Connections {
                    target: slot.loadedPage !== null && slot.loadedPage.switchToTab !== undefined ? root.controller : null
                    function onWalletSubTabRequested(subTab) { slot.loadedPage.switchToTab(subTab, false); }
                }
                Binding {
                    target: slot.loadedPage
                    property: "feedback"
                    value: root.feedback
                    when: slot.takesFeedback
                }
                // A page that follows the bar's sub-pages (the mesh page) takes the controller.
                Binding {
                    target: slot.loadedPage
                    property: "mainShell"
                    value: root.controller
                    when: slot.takesMainShell
                }
            }
        }
    }

    MainShellBar {
        id: bar
        objectName: "mainShellBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.bottomMargin: 12
        controller: root.controller
        backdrop: pageView
    }

    // A back action leaves the shell only from the home page.
    Shortcut {
        sequences: ["Esc", "Back", "Alt+Left"]
        enabled: root.controller !== null && root.visible
        onActivated: if (root.controller.backRequested()) root.shell.navigator.pop()
    }
}
