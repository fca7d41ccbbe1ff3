pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Mesh

// The main shell's mesh page over its MeshShellController: the server list and the mesh
// overview, nodes and networks side by side, moved only by code, under a floating header (home,
// the page's icon and title, refresh, help). The main shell's bar picks the page and hears of
// every page the slide passes.
Item {
    id: root
    objectName: "brelmMeshShellScreen"
    property AppShell shell: null
    // The main shell's controller: its bar's mesh sub-tabs.
    property MainShellController mainShell: null
    property MeshShellController controller: null
    property GlassFeedbackHost feedback: null
    property bool embedded: true
    property real topInset: 0
    property real bottomInset: 0
    readonly property bool ready: controller !== null
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Component.onCompleted: if (!controller && shell) controller = MeshFeature.createShellController(shell, root)
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    // After the first frame.
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.shown() }
    Connections {
        target: root.mainShell
        enabled: root.mainShell !== null && root.ready
        function onBrelmMeshSubTabRequested(subTab) { root.controller.switchToTab(subTab); }
    }
    Connections {
        target: root.controller
        function onSlideRequested(index) { slide.to = index; slide.restart(); }
        function onPageReported(index) { if (root.mainShell) root.mainShell.brelmMeshTabChanged(index); }
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    Item {
        id: pages
        objectName: "meshShellPages"
        anchors.fill: parent
        clip: true
        property real position: 0
        property int reached: 0
        NumberAnimation { id: slide; target: pages; property: "position"; duration: 300; easing.type: Easing.OutCubic }
        onPositionChanged: {
            const page = Math.round(position);
            if (page !== reached && root.ready) {
                reached = page;
                root.controller.pageChanged(page);
            }
        }
        function offset(page) { return (page - position) * width * (L10n.rtl ? -1 : 1); }

        Loader {
            objectName: "meshShellServerList"
            width: pages.width; height: pages.height
            x: pages.offset(0)
            visible: Math.abs(pages.position) < 1
            Component.onCompleted: setSource("qrc:/qt/qml/BrelmX/ServerListScreen.qml",
                                             { shell: root.shell, bottomInset: root.bottomInset, feedback: root.feedback })
        }
        Repeater {
            model: 3
            delegate: BrelmMeshScreen {
                required property int index
                objectName: "meshShellPage" + (index + 1)
                width: pages.width; height: pages.height
                x: pages.offset(index + 1)
                visible: Math.abs(index + 1 - pages.position) < 1
                shell: root.shell
                embedded: true
                startTab: index
                meshShell: root.controller
                feedback: root.feedback
                topInset: root.topInset
                bottomInset: root.bottomInset
                topBar: header
            }
        }
    }

    MeshHeader {
        id: header
        objectName: "meshShellHeader"
        visible: root.ready
        anchors.left: parent.left
        anchors.right: parent.right
        topInset: root.topInset
        backdrop: pages
        leadingIcon: "assets/icons/home.svg"
        leadingColor: Brand.navActive
        iconAsset: root.ready ? TintedIcon.path(root.controller.pageIcon) : ""
        iconColor: root.ready ? Brand.tone(Brand.dark, root.controller.pageAccent) : Brand.navActive
        title: root.ready ? root.controller.pageTitle : ""
        firstAction: "assets/icons/refresh.svg"
        secondAction: "assets/icons/question_circle.svg"
        onLeadingTapped: root.controller.goHome()
        onFirstActionTapped: root.controller.refresh()
        onSecondActionTapped: if (root.feedback) root.feedback.showGlassGuide(root.controller.helpSections, L10n.brelmMeshGuide, 0.6, 0.9)
    }
}
