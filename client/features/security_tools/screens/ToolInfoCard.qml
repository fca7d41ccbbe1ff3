import QtQuick
import BrelmX.Ui

// An icon tile in its tone beside a title and an optional one-line description, framed in the
// tone at 30 %.
Rectangle {
    id: root
    property string icon: ""
    property string title: ""
    property string description: ""
    property color tone: Brand.navActive
    implicitHeight: 64
    radius: 14
    color: Brand.faint
    border.color: Brand.withOpacity(tone, 0.3)
    border.width: 1
    Rectangle {
        id: tile
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 40; height: 40; radius: 12
        color: Brand.withOpacity(root.tone, 0.15)
        AppIcon { anchors.centerIn: parent; size: 20; source: root.icon; color: root.tone }
    }
    Column {
        anchors.left: tile.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        AppText { width: parent.width; text: root.title; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; color: Brand.text }
        AppText { width: parent.width; visible: root.description.length > 0; text: root.description; font.pixelSize: TextSize.small; color: Brand.text3 }
    }
}
