import QtQuick
import BrelmX.Ui

// A row of an explanation list: an icon on a tinted tile, a title and a line under it.
Item {
    id: root
    property string icon: ""
    property color tone: Brand.navActive
    // The tile's tint, where it is drawn from another shade than the icon.
    property color tint: tone
    property string title: ""
    property string description: ""
    width: parent ? parent.width : 0
    height: Math.max(40, texts.implicitHeight)
    Rectangle {
        id: tile
        anchors.left: parent.left
        width: 40; height: 40; radius: 12
        color: Brand.withOpacity(root.tint, 0.14)
        AppIcon { anchors.centerIn: parent; source: TintedIcon.path(root.icon); size: 18; color: root.tone }
    }
    Column {
        id: texts
        anchors.left: tile.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        AppText { width: parent.width; text: root.title; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; wrapMode: Text.WordWrap; maximumLineCount: 12 }
        AppText { width: parent.width; visible: root.description.length > 0; text: root.description; color: Brand.muted; font.pixelSize: TextSize.small; wrapMode: Text.WordWrap; maximumLineCount: 12 }
    }
}
