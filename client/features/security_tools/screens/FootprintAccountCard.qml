import QtQuick
import BrelmX.Ui
import BrelmX.SecurityTools

// A social-media account: found ones in the success colour with a check, others grey with a cross.
Rectangle {
    id: root
    property footprintAccountView entry
    readonly property color tone: entry.found ? Brand.navActive : Brand.text3
    height: 64
    radius: 14
    color: Brand.faint
    border.color: entry.found ? Brand.withOpacity(Brand.lime, 0.3) : Brand.border
    AppIcon { id: icon; anchors.left: parent.left; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter; size: 22; source: root.entry.icon; color: root.tone }
    Column {
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.right: mark.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        AppText { width: parent.width; text: root.entry.platform; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; color: root.entry.found ? Brand.text : Brand.text3 }
        AppText { width: parent.width; text: root.entry.level; font.pixelSize: TextSize.small; color: Brand.text3 }
    }
    AppIcon {
        id: mark
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        size: 18
        source: root.entry.found ? "assets/icons/check_circle.svg" : "assets/icons/close_circle.svg"
        color: root.tone
    }
}
