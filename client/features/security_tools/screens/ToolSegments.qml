pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui

// Equal tabs side by side; the chosen one is filled with the primary colour.
Rectangle {
    id: root
    // Entries { label, icon }: literal lists of the screens that use the bar.
    property var tabs: []
    property int current: 0
    signal chosen(int index)
    implicitHeight: 48
    radius: 16
    color: Brand.faint
    border.color: Brand.border
    Row {
        anchors.fill: parent
        anchors.margins: 4
        Repeater {
            model: root.tabs
            delegate: Rectangle {
                id: tab
                // A row of the screen's literal list.
                required property var modelData
                required property int index
                readonly property bool on: tab.index === root.current
                objectName: "tab" + tab.index
                width: (root.width - 8) / Math.max(1, root.tabs.length)
                height: parent.height
                radius: 12
                color: tab.on ? Brand.brandPink : "transparent"
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; source: tab.modelData.icon; color: tab.on ? "white" : Brand.text3 }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: tab.modelData.label; font.pixelSize: TextSize.body; font.weight: tab.on ? Font.Bold : Font.Normal; color: tab.on ? "white" : Brand.text3 }
                }
                MouseArea { anchors.fill: parent; onClicked: root.chosen(tab.index) }
            }
        }
    }
}
