import QtQuick
import BrelmX.Ui

// A heading row: an optional icon, the title, and a pill at its end.
Item {
    id: root
    property string icon: ""
    property color tint: Brand.pinkInk
    property string title: ""
    property string pillText: ""
    property string tag: ""
    width: parent ? parent.width : 0
    height: 30
    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        AppIcon { anchors.verticalCenter: parent.verticalCenter; visible: root.icon.length > 0; size: 18; source: TintedIcon.path(root.icon); color: root.tint }
        AppText { anchors.verticalCenter: parent.verticalCenter; text: root.title; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
        GlassPill { size: "large"; anchors.verticalCenter: parent.verticalCenter; visible: root.tag.length > 0; text: root.tag; tint: Brand.navActive; height: 20 }
    }
    GlassPill { size: "large"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; visible: root.pillText.length > 0; text: root.pillText; tint: root.tint; icon: TintedIcon.path("dollar") }
}
