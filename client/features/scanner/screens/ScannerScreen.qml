pragma ComponentBehavior: Bound
import QtQuick
import BrelmX
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Scanner

// The network scanner over its ScannerScreenController: four tab pages between a floating
// header (back, the tab's title, history, guide) and a floating bar (the tabs, and on the
// devices tab the device search).
Item {
    id: root
    objectName: "scannerScreen"
    // On a route the screen asks the shell for its controller; tests hand it in.
    property AppShell shell: null
    property ScannerScreenController controller: shell ? ScannerFeature.createController(shell, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    readonly property bool ready: controller !== null
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.screenShown() }

    function openSortSheet() { return sortSheet.createObject(root, { controller: root.controller.devices }); }
    function openSecuritySheet(key) {
        return securitySheet.createObject(root, { sheet: root.controller.security.sheet(key) });
    }
    function openHistory() { return historySheet.createObject(root, { controller: root.controller.devices }); }
    function openAllRecommendations() { return recommendationsSheet.createObject(root, { controller: root.controller.devices }); }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    GlassSpinner {
        objectName: "scannerLoading"
        anchors.centerIn: parent
        width: 32; height: 32
        color: Brand.navActive
        visible: root.ready && root.controller.showLoading
    }

    // The four pages, one shown at a time; each keeps its scroll place while hidden.
    Item {
        id: pages
        objectName: "scannerPages"
        anchors.fill: parent
        visible: root.ready && !root.controller.showLoading
        readonly property int tab: root.ready ? root.controller.currentTab : 0
        ScannerDevicesTab { objectName: "scannerDevicesTab"; anchors.fill: parent; visible: pages.tab === 0; controller: root.controller ? root.controller.devices : null; network: root.controller ? root.controller.network : null; feedback: root.feedback; onSortWanted: root.openSortSheet(); onAllRecommendationsWanted: root.openAllRecommendations(); topBar: header; bottomBar: bar; topInset: root.topInset + 92 }
        ScannerNetworkTab { objectName: "scannerNetworkTab"; anchors.fill: parent; visible: pages.tab === 1; controller: root.controller ? root.controller.network : null; topBar: header; bottomBar: bar; topInset: root.topInset + 92 }
        ScannerInternetTab { anchors.fill: parent; visible: pages.tab === 2; controller: root.controller ? root.controller.internet : null; topBar: header; bottomBar: bar; topInset: root.topInset + 92 }
        ScannerSecurityTab { objectName: "scannerSecurityTab"; anchors.fill: parent; visible: pages.tab === 3; controller: root.controller ? root.controller.security : null; onSheetWanted: (key) => root.openSecuritySheet(key); topBar: header; bottomBar: bar; topInset: root.topInset + 92 }
    }
    Component { id: sortSheet; ScannerSortSheet {} }
    Component { id: securitySheet; ScannerSecuritySheet {} }
    Component { id: historySheet; ScannerHistorySheet {} }
    Component { id: recommendationsSheet; ScannerRecommendationsSheet {} }

    // The header: back, and the pill with the tab's icon and title, history and guide.
    Row {
        id: header
        objectName: "scannerHeader"
        x: 16
        y: root.topInset + 12
        width: root.width - 32
        spacing: 10
        readonly property var h: root.ready ? root.controller.header : ({})
        GlassCircleButton {
            objectName: "scannerBack"
            width: 48; height: 48
            iconAsset: RtlHelper.getBackArrowSvg(L10n.rtl)
            onClicked: if (root.ready) root.controller.back()
        }
        GlassContainer {
            width: header.width - 58
            height: 48
            radius: 24
            padding: 0
            AppIcon { id: headerIcon; anchors.left: parent.left; anchors.leftMargin: 16; anchors.verticalCenter: parent.verticalCenter; source: header.h.icon || ""; size: 20; color: Brand.tone(Brand.dark, header.h.role || "accent") }
            AppText {
                objectName: "scannerTitle"
                anchors.left: headerIcon.right; anchors.leftMargin: 10
                anchors.right: history.left; anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: header.h.title || ""
                color: Brand.ink
                font.pixelSize: TextSize.subtitle
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            InkWell {
                id: history
                objectName: "scannerHistory"
                anchors.right: guide.left; anchors.verticalCenter: parent.verticalCenter
                width: 38; height: 38; radius: 19
                onTapped: root.openHistory()
                AppIcon { anchors.centerIn: parent; source: "assets/icons/history.svg"; size: 20; color: Brand.ink }
            }
            InkWell {
                id: guide
                objectName: "scannerGuide"
                anchors.right: parent.right; anchors.rightMargin: 6; anchors.verticalCenter: parent.verticalCenter
                width: 38; height: 38; radius: 19
                onTapped: if (root.feedback && root.ready) root.feedback.showGlassGuide(root.controller.guideSections, L10n.networkScannerGuide, 0.7, 0.9)
                AppIcon { anchors.centerIn: parent; source: "assets/icons/question_circle.svg"; size: 20; color: Brand.ink }
            }
        }
    }

    // The bottom bar: the tabs and the search button, or the current tab's button and the field.
    Row {
        id: bar
        objectName: "scannerBottomBar"
        x: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: root.width - 32
        height: 64
        spacing: 10
        readonly property bool offered: root.ready && root.controller.searchOffered
        readonly property bool searching: root.ready && root.controller.searchExpanded
        readonly property real tabsWidth: offered ? bar.width - 74 : bar.width
        GlassContainer {
            objectName: "scannerTabs"
            visible: !bar.searching
            width: bar.tabsWidth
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
                        required property scannerOption modelData
                        required property int index
                        objectName: "scannerTab" + index
                        width: (bar.tabsWidth - 12) / 4
                        height: 52
                        radius: 26
                        color: cell.modelData.selected ? Brand.withOpacity(Brand.navActive, 0.16) : "transparent"
                        Behavior on color { ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
                        Column {
                            anchors.centerIn: parent
                            spacing: 2
                            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: cell.modelData.icon; size: 20; color: cell.modelData.selected ? Brand.navActive : Brand.muted }
                            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: cell.modelData.label; font.pixelSize: TextSize.caption; font.weight: cell.modelData.selected ? Font.DemiBold : Font.Medium; color: cell.modelData.selected ? Brand.navActive : Brand.muted }
                        }
                        MouseArea { anchors.fill: parent; onClicked: root.controller.selectTab(cell.index) }
                    }
                }
            }
        }
        GlassCircleButton {
            objectName: bar.searching ? "scannerCurrentTab" : "scannerSearch"
            visible: bar.offered
            width: 64; height: 64
            iconAsset: bar.searching ? (root.ready ? root.controller.header.icon : "") : "assets/icons/search.svg"
            iconColor: bar.searching ? Brand.navActive : Brand.ink
            onClicked: {
                root.controller.toggleSearch();
                if (root.controller.searchExpanded) searchField.forceActiveFocus(); else searchField.text = "";
            }
        }
        GlassContainer {
            objectName: "scannerSearchField"
            visible: bar.searching
            width: bar.width - 74
            height: 64
            radius: 32
            padding: 0
            AppIcon { id: searchIcon; anchors.left: parent.left; anchors.leftMargin: 18; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/search.svg"; size: 20; color: Brand.muted }
            TextInput {
                id: searchField
                objectName: "scannerSearchInput"
                anchors.left: searchIcon.right; anchors.leftMargin: 10
                anchors.right: closeSearch.left; anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: root.ready ? root.controller.searchText : ""
                color: Brand.ink
                cursorDelegate: Rectangle { width: 2; color: Brand.navActive }
                font.pixelSize: TextSize.callout
                clip: true
                onTextEdited: root.controller.setSearchText(text)
                AppText { anchors.fill: parent; visible: searchField.text.length === 0; text: L10n.searchDevices; color: Brand.muted; font.pixelSize: TextSize.callout }
            }
            InkWell {
                id: closeSearch
                anchors.right: parent.right; anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 38; height: 38; radius: 19
                onTapped: { searchField.text = ""; root.controller.toggleSearch(); }
                AppIcon { anchors.centerIn: parent; source: "assets/icons/close_circle.svg"; size: 22; color: Brand.muted }
            }
        }
    }
}
