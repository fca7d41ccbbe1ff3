pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The support area's bottom bar, on the support screens and the legal hub alike: the legal,
// help and debug tabs and, where the host asks for it, a search button that turns the bar into
// a search field. It reports the chosen tab, a tap on the debug tab (the host opens the
// debug-log sheet, which the kit does not know) and every change of the search text.
Item {
    id: root
    property string activeTab: "help"
    property bool showSearch: false
    property string searchHint: ""
    property Item backdrop: null
    property bool searchOpen: false
    signal tabChanged(string tab)
    signal debugLogsRequested()
    signal searchChanged(string text)
    height: 64
    readonly property color textColor: Brand.text

    // The bar takes every press on it: none reaches the content scrolled beneath.
    MouseArea { anchors.fill: parent }
    readonly property var tabs: [
        { tab: "legal", label: L10n.legalTab, icon: "assets/icons/document.svg" },
        { tab: "help", label: L10n.helpTab, icon: "assets/icons/help.svg" },
        { tab: "debug", label: L10n.debugTab, icon: "assets/icons/bug.svg" }
    ]
    function tapTab(tab) {
        if (tab === "debug") root.debugLogsRequested();
        else if (tab !== root.activeTab) root.tabChanged(tab);
    }
    function toggleSearch() {
        root.searchOpen = !root.searchOpen;
        if (root.searchOpen) {
            field.forceActiveFocus();
        } else {
            field.text = "";
            root.searchChanged("");
        }
    }

    Row {
        anchors.fill: parent
        spacing: 10
        GlassCard {
            objectName: "supportNavTabs"
            visible: !root.searchOpen
            width: parent.width - (root.showSearch ? 74 : 0)
            height: 64
            radius: 32
            padding: 6
            backdrop: root.backdrop
            Row {
                anchors.fill: parent
                Repeater {
                    model: root.tabs
                    delegate: Rectangle {
                        id: tab
                        required property var modelData
                        readonly property bool current: modelData.tab === root.activeTab
                        objectName: "supportNavTab_" + modelData.tab
                        width: parent ? parent.width / 3 : 0
                        height: 52
                        radius: 26
                        color: current ? Brand.navActivePill : "transparent"
                        Behavior on color { ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
                        Column {
                            anchors.centerIn: parent
                            spacing: 2
                            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 20; source: tab.modelData.icon; color: tab.current ? Brand.navActive : Brand.withOpacity(root.textColor, Brand.dark ? 150 / 255 : 100 / 255) }
                            AppText { objectName: "supportNavLabel_" + tab.modelData.tab; anchors.horizontalCenter: parent.horizontalCenter; text: tab.modelData.label; color: tab.current ? Brand.navActive : Brand.withOpacity(root.textColor, Brand.dark ? 150 / 255 : 100 / 255); font.pixelSize: 11; font.weight: tab.current ? Font.DemiBold : Font.Medium }
                        }
                        MouseArea { anchors.fill: parent; onClicked: root.tapTab(tab.modelData.tab) }
                    }
                }
            }
        }
        GlassCard {
            objectName: "supportNavSearchButton"
            visible: root.showSearch && !root.searchOpen
            width: 64; height: 64; radius: 32; padding: 0
            backdrop: root.backdrop
            tappable: true
            onTapped: root.toggleSearch()
            AppIcon { anchors.centerIn: parent; size: 22; source: "assets/icons/search.svg"; color: Brand.withOpacity(root.textColor, Brand.dark ? 180 / 255 : 120 / 255) }
        }
        GlassCard {
            objectName: "supportNavCollapsed"
            visible: root.searchOpen
            width: 64; height: 64; radius: 32; padding: 0
            backdrop: root.backdrop
            tappable: true
            onTapped: root.toggleSearch()
            AppIcon { anchors.centerIn: parent; size: 22; source: root.tabs[root.activeTab === "legal" ? 0 : root.activeTab === "help" ? 1 : 2].icon; color: Brand.navActive }
        }
        GlassCard {
            visible: root.searchOpen
            width: parent.width - 74
            height: 64; radius: 32; padding: 0
            backdrop: root.backdrop
            Row {
                x: 18
                width: parent.width - 36
                height: 64
                spacing: 10
                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 20; source: "assets/icons/search.svg"; color: Brand.withOpacity(root.textColor, 150 / 255) }
                TextInput {
                    id: field
                    objectName: "supportNavSearchField"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 60
                    color: root.textColor
                    font.pixelSize: 15
                    cursorDelegate: Rectangle { width: 2; color: Brand.navActive; visible: field.cursorVisible }
                    onTextEdited: root.searchChanged(text)
                    Text {
                        anchors.fill: parent
                        visible: field.text.length === 0
                        text: root.searchHint
                        textFormat: Text.PlainText
                        color: Brand.withOpacity(root.textColor, 100 / 255)
                        font.pixelSize: 15
                    }
                }
                AppIcon {
                    objectName: "supportNavSearchClose"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 20
                    source: "assets/icons/close_circle.svg"
                    color: Brand.withOpacity(root.textColor, 150 / 255)
                    MouseArea { anchors.fill: parent; onClicked: root.toggleSearch() }
                }
            }
        }
    }
}
