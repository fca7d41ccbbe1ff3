import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The support area's bottom bar: legal, help and debug. Choosing the current tab does nothing.
GlassCard {
    id: root
    property string currentTab: "legal"
    property Item backdrop: null
    signal tabChosen(string tab)
    height: 64
    radius: 32
    padding: 6
    readonly property var tabEntries: [
        { tab: "legal", label: L10n.legalDocuments, icon: "assets/icons/document.svg" },
        { tab: "help", label: L10n.helpSupport, icon: "assets/icons/help.svg" },
        { tab: "debug", label: L10n.debugLogs, icon: "assets/icons/info.svg" }
    ]
    readonly property var tabs: root.tabEntries.map(function(entry) {
        return Object.assign({ current: entry.tab === root.currentTab,
                               choose: function() { if (entry.tab !== root.currentTab) root.tabChosen(entry.tab); } }, entry);
    })
    Row {
        anchors.fill: parent
        Repeater {
            model: root.tabs
            delegate: Rectangle {
                id: tabButton
                required property var modelData
                objectName: "supportTab_" + tabButton.modelData.tab
                width: parent ? parent.width / 3 : 0
                height: 52
                radius: 26
                color: tabButton.modelData.current ? Qt.rgba(Brand.lime.r, Brand.lime.g, Brand.lime.b, 0.18) : "transparent"
                Column {
                    anchors.centerIn: parent
                    spacing: 2
                    AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 20; source: tabButton.modelData.icon; color: tabButton.modelData.current ? Brand.lime : Brand.text2 }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: tabButton.modelData.label; color: tabButton.modelData.current ? Brand.lime : Brand.text2; font.pixelSize: 10 }
                }
                MouseArea { anchors.fill: parent; onClicked: tabButton.modelData.choose() }
            }
        }
    }
}
