import QtQuick
import BrelmX.Ui

// A glass panel tinted with a diagonal gradient of its colour: the icon on a tinted square,
// the title in bold above the fainter subtitle.
Rectangle {
    id: root
    property color tint: Brand.lime
    property color iconColor: Brand.navActive
    property string icon: ""
    property string title: ""
    property string subtitle: ""
    height: 76
    radius: 18
    border.width: 1
    border.color: Brand.withOpacity(tint, 0.3)
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Brand.withOpacity(root.tint, 0.16) }
        GradientStop { position: 1; color: Brand.withOpacity(root.tint, 0.04) }
    }
    Rectangle {
        id: square
        anchors.left: parent.left; anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 44; height: 44; radius: 12
        color: Brand.withOpacity(root.tint, 0.18)
        AppIcon { anchors.centerIn: parent; source: root.icon; size: 22; color: root.iconColor }
    }
    Column {
        anchors.left: square.right; anchors.leftMargin: 12
        anchors.right: parent.right; anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        AppText { width: parent.width; text: root.title; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold; elide: Text.ElideRight }
        AppText { width: parent.width; text: root.subtitle; color: Brand.muted; font.pixelSize: TextSize.small; wrapMode: Text.WordWrap; maximumLineCount: 2 }
    }
}
