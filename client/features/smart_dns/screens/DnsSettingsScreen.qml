import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.SmartDns

// The Smart DNS screen over its DnsSettingsController: four tabs as the pages of a swipeable
// pager, a floating header (back, title, guide) over their top and a floating bar (tab
// switcher and search) over their bottom.
// Lines where a delegate or tab component reads an outer id turn off the unqualified check: the
// 6.4 linter reports every such id, though the engine resolves it (the pager's tab components
// cannot be bound: a Loader in the pager's delegate creates them).
Item {
    id: root
    objectName: "dnsSettingsScreen"
    // On a route the screen asks the shell for its controller; tests hand it in.
    property AppShell shell: null
    property DnsSettingsController controller: shell ? SmartDnsFeature.createController(shell, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    readonly property bool ready: controller !== null
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.screenShown() }
    Connections {
        target: root.controller
        function onTabRequested(index) { pager.positionViewAtIndex(index, ListView.Contain); pager.currentIndex = index; }
        function onConfigSheetRequested() { configSheet.createObject(root); }
    }

    function showMessage(text, isError) {
        if (root.feedback) root.feedback.showGlassSnackBar(text, isError ? "error" : "success");
    }
    function openSheet(component, properties) { return component.createObject(root, properties || {}); }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    Column {
        objectName: "dnsLoading"
        anchors.centerIn: parent
        spacing: 12
        visible: root.ready && root.controller.showLoading
        GlassSpinner { anchors.horizontalCenter: parent.horizontalCenter; width: 32; height: 32; color: Brand.navActive }
        AppText { text: L10n.loadingServices; color: Brand.muted; font.pixelSize: TextSize.body }
    }

    ListView {
        id: pager
        objectName: "dnsPager"
        anchors.fill: parent
        visible: root.ready && !root.controller.showLoading
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 300
        boundsBehavior: Flickable.StopAtBounds
        interactive: true
        clip: true
        // All four pages stay made: each keeps its scroll place and a tap never meets a page
        // that is being rebuilt.
        cacheBuffer: width * 4
        model: 4
        onCurrentIndexChanged: if (root.ready) root.controller.pageShown(currentIndex)
        delegate: Loader {
            required property int index
            width: pager.width // qmllint disable unqualified
            height: pager.height // qmllint disable unqualified
            sourceComponent: [setupTab, whitelistTab, streamingTab, regionalTab][index] // qmllint disable unqualified
        }
    }
    Component { id: setupTab; DnsSetupTab { screen: root; controller: root.controller } } // qmllint disable unqualified
    Component { id: whitelistTab; DnsWhitelistTab { screen: root; controller: root.controller } } // qmllint disable unqualified
    Component { id: streamingTab; DnsStreamingTab { screen: root; controller: root.controller } } // qmllint disable unqualified
    Component { id: regionalTab; DnsRegionalTab { screen: root; controller: root.controller } } // qmllint disable unqualified
    Component { id: configSheet; DnsConfigSheet { controller: root.controller } } // qmllint disable unqualified

    // The header: back, and the title pill with the guide at its end.
    Row {
        id: header
        objectName: "dnsHeader"
        x: 16
        y: root.topInset + 12
        width: root.width - 32
        spacing: 10
        PressFeedback {
            objectName: "dnsBack"
            width: 48; height: 48
            onTapped: if (root.ready) root.controller.back()
            GlassCircleButton {
                objectName: "dnsBackButton"
                anchors.fill: parent
                iconAsset: RtlHelper.getBackArrowSvg(L10n.rtl)
            }
        }
        GlassContainer {
            width: header.width - 58
            height: 48
            radius: 24
            padding: 0
            AppText {
                anchors.left: parent.left; anchors.leftMargin: 18
                anchors.right: guide.left; anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.smartDns
                color: Brand.ink
                font.pixelSize: TextSize.subtitle
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            PressFeedback {
                id: guide
                objectName: "dnsGuide"
                anchors.right: parent.right; anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                width: 38; height: 38
                onTapped: if (root.feedback && root.ready) root.feedback.showGlassGuide(root.controller.guideSections, L10n.smartDnsGuide, 0.85, 0.95)
                AppIcon { anchors.centerIn: parent; source: "assets/icons/question_circle.svg"; size: 22; color: Brand.ink }
            }
        }
    }

    // The bottom bar: the tab switcher and the search button, or the current tab's button and
    // the search field.
    Row {
        id: bar
        objectName: "dnsBottomBar"
        x: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: root.width - 32
        height: 64
        spacing: 10
        readonly property bool searching: root.ready && root.controller.searchExpanded
        GlassContainer {
            objectName: "dnsTabs"
            visible: !bar.searching
            width: bar.width - 74
            height: 64
            radius: 32
            padding: 0
            Row {
                anchors.fill: parent
                anchors.margins: 6
                Repeater {
                    model: root.ready ? root.controller.tabs : []
                    delegate: Rectangle {
                        id: cell
                        required property var modelData
                        required property int index
                        objectName: "dnsTab" + index
                        width: (bar.width - 74 - 12) / 4 // qmllint disable unqualified
                        height: 52
                        radius: 26
                        color: cell.modelData.selected ? Brand.withOpacity(Brand.navActive, 0.16) : "transparent"
                        Behavior on color { ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
                        Column {
                            anchors.centerIn: parent
                            spacing: 2
                            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: cell.modelData.icon; size: 20; color: cell.modelData.selected ? Brand.navActive : Brand.muted }
                            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: cell.modelData.label; font.pixelSize: TextSize.caption; font.weight: cell.modelData.selected ? Font.Bold : Font.Medium; color: cell.modelData.selected ? Brand.navActive : Brand.muted }
                        }
                        MouseArea { anchors.fill: parent; onClicked: root.controller.selectTab(cell.index) } // qmllint disable unqualified
                    }
                }
            }
        }
        GlassCircleButton {
            objectName: bar.searching ? "dnsCurrentTab" : "dnsSearch"
            width: 64; height: 64
            iconAsset: bar.searching ? root.controller.currentTabIcon : "assets/icons/search.svg"
            iconColor: bar.searching ? Brand.navActive : Brand.ink
            onClicked: {
                root.controller.toggleSearch();
                if (root.controller.searchExpanded) searchField.forceActiveFocus(); else searchField.text = "";
            }
        }
        GlassContainer {
            objectName: "dnsSearchField"
            visible: bar.searching
            width: bar.width - 74
            height: 64
            radius: 32
            padding: 0
            AppIcon { id: searchIcon; anchors.left: parent.left; anchors.leftMargin: 18; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/search.svg"; size: 20; color: Brand.muted }
            TextInput {
                id: searchField
                objectName: "dnsSearchInput"
                anchors.left: searchIcon.right; anchors.leftMargin: 10
                anchors.right: closeSearch.left; anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                color: Brand.ink
                cursorDelegate: Rectangle { width: 2; color: Brand.navActive }
                font.pixelSize: TextSize.callout
                clip: true
                onTextEdited: root.controller.setSearchText(text)
                AppText { anchors.fill: parent; visible: searchField.text.length === 0; text: L10n.searchServices; color: Brand.muted; font.pixelSize: TextSize.callout }
            }
            AppIcon {
                id: closeSearch
                objectName: "dnsSearchClose"
                anchors.right: parent.right; anchors.rightMargin: 18
                anchors.verticalCenter: parent.verticalCenter
                source: "assets/icons/close_circle.svg"; size: 22; color: Brand.muted
                MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: { searchField.text = ""; root.controller.toggleSearch(); } }
            }
        }
    }
}
