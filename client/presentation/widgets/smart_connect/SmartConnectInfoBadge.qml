import QtQuick
import BrelmX.Ui

// One badge of the Smart Connect progress card: a pill tinted in its colour with an icon and a
// one-line label.
Item {
    id: root
    property string iconAsset: ""
    property string label: ""
    property color tint: Brand.text3
    property color textColor: Brand.text
    property real maximumWidth: 1e6

    implicitHeight: row.implicitHeight + 10
    implicitWidth: Math.min(maximumWidth, row.implicitWidth + 20)

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Brand.withOpacity(root.tint, 20 / 255)
        border.width: 0.5
        border.color: Brand.withOpacity(root.tint, 40 / 255)
    }
    Row {
        id: row
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        AppIcon {
            source: root.iconAsset
            size: 14
            color: root.tint
            anchors.verticalCenter: parent.verticalCenter
        }
        AppText {
            objectName: root.objectName + "Label"
            width: Math.min(implicitWidth, root.maximumWidth - 20 - 18)
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            color: root.textColor
            font.pixelSize: 12
            font.weight: Font.Medium
            font.letterSpacing: Brand.trackText(text, -0.2)
        }
    }
}
