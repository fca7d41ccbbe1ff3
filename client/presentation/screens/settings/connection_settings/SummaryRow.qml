import QtQuick
import BrelmX.Ui

// A glass card naming one choice: icon tile, title, the value at the end and a forward arrow.
GlassCard {
    id: root
    property string icon: ""
    property string title: ""
    property string value: ""
    width: parent ? parent.width : 320
    height: 64
    padding: 12
    tappable: true

    Item {
        anchors.fill: parent
        Rectangle {
            id: tile
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 36; height: 36
            radius: 10
            color: Brand.withOpacity(Brand.lime, 0.15)
            AppIcon { anchors.centerIn: parent; source: root.icon; size: 18; color: Brand.lime }
        }
        AppText {
            id: titleText
            anchors.left: tile.right
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
        AppText {
            objectName: root.objectName + "Value"
            anchors.left: titleText.right
            anchors.leftMargin: 12
            anchors.right: arrow.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            text: root.value
            color: Brand.text2
            font.pixelSize: 14
        }
        AppIcon {
            id: arrow
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            source: "assets/icons/chevron_right.svg"
            size: 18
            color: Brand.text3
        }
    }
}
