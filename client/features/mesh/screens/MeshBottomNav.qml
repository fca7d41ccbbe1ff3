pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The standalone mesh screen's floating bar: the four tabs, the selected one in lime.
GlassCard {
    id: root
    property int currentIndex: 0
    signal tabTapped(int index)
    height: 68
    radius: 34
    padding: 0
    Row {
        anchors.fill: parent
        Repeater {
            model: [{ label: L10n.overviewTab, icon: "widget" }, { label: L10n.nodesTab, icon: "cpu" },
                    { label: L10n.networksTab, icon: "lan" }, { label: L10n.scanTab, icon: "radar" }]
            delegate: Item {
                id: entry
                required property var modelData
                required property int index
                readonly property bool selected: root.currentIndex === index
                property color tint: selected ? Brand.navActive : Brand.inactive
                objectName: "meshNavTab" + index
                width: parent.width / 4
                height: parent.height
                Behavior on tint { ColorAnimation { duration: 200 } }
                Column {
                    anchors.centerIn: parent
                    spacing: 4
                    AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 22; source: TintedIcon.path(entry.modelData.icon); color: entry.tint }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: entry.modelData.label; color: entry.tint; font.pixelSize: TextSize.caption; font.weight: entry.selected ? Font.Bold : Font.Normal }
                }
                TapHandler { onTapped: root.tabTapped(entry.index) }
            }
        }
    }
}
