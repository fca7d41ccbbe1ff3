import QtQuick
import BrelmX.Ui

// A small tinted pill: an optional glowing dot or icon, then its text, in its colour.
Rectangle {
    id: root
    property string text: ""
    property color tint: Brand.navActive
    property bool dot: false
    property string icon: ""
    property bool neutral: false
    width: row.implicitWidth + 20
    height: 26
    radius: 13
    color: neutral ? Brand.faint : Brand.withOpacity(tint, 0.14)
    border.color: neutral ? Brand.border : Brand.withOpacity(tint, 0.35)
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.dot
            width: 7; height: 7; radius: 3.5
            color: root.tint
        }
        AppIcon { anchors.verticalCenter: parent.verticalCenter; visible: root.icon.length > 0; size: 13; source: TintedIcon.path(root.icon); color: root.tint }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            color: root.neutral ? Brand.inactive : root.tint
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }
}
