import QtQuick
import BrelmX.Ui

// A usage figure: a tinted icon, a title over the figures, a value at the end (large, or in a
// pill), a bar filled to `progress` and lines under it, in one colour.
GlassCard {
    id: root
    property string icon: ""
    property color tint: Brand.navActive
    property string title: ""
    property string figures: ""
    property string value: ""
    property bool valueInPill: false
    property real progress: 0
    property var lines: []
    Column {
        width: parent.width
        spacing: 14
        Item {
            width: parent.width
            height: 48
            UsageIconTile { id: tile; anchors.left: parent.left; icon: root.icon; tint: root.tint }
            Column {
                anchors.left: tile.right
                anchors.leftMargin: 14
                anchors.right: end.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                AppText { width: parent.width; text: root.title; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold }
                AppText { objectName: root.objectName + "Figures"; width: parent.width; text: root.figures; color: Brand.mutedStrong; font.pixelSize: TextSize.footnote }
            }
            Rectangle {
                id: end
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: valueText.implicitWidth + (root.valueInPill ? 24 : 0)
                height: root.valueInPill ? 30 : valueText.implicitHeight
                radius: 15
                color: root.valueInPill ? Brand.withOpacity(root.tint, 0.16) : "transparent"
                AppText {
                    id: valueText
                    objectName: root.objectName + "Value"
                    anchors.centerIn: parent
                    text: root.value
                    color: root.tint
                    font.pixelSize: root.valueInPill ? TextSize.footnote : TextSize.figure
                    font.weight: Font.Bold
                }
            }
        }
        Rectangle {
            width: parent.width
            height: 8
            radius: 4
            color: Brand.faint
            Rectangle {
                objectName: root.objectName + "Bar"
                width: parent.width * Math.max(0, Math.min(1, root.progress))
                height: parent.height
                radius: 4
                color: root.tint
            }
        }
        Repeater {
            model: root.lines
            delegate: AppText {
                required property string modelData
                width: parent ? parent.width : 0
                text: modelData
                color: Brand.mutedStrong
                font.pixelSize: TextSize.footnote
            }
        }
    }
}
