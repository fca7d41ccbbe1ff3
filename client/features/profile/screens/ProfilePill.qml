import QtQuick
import BrelmX.Ui

// A small rounded badge: an optional icon and a short label, tinted; tappable when asked.
Rectangle {
    id: pill
    property string icon: ""
    property string label: ""
    property color tint: Brand.navActive
    property bool tappable: false
    signal tapped()
    width: content.implicitWidth + 16
    height: 24
    radius: 12
    color: Brand.withOpacity(tint, 0.14)
    border.width: 1
    border.color: Brand.withOpacity(tint, 0.35)
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4
        AppIcon { visible: pill.icon.length > 0; source: pill.icon; size: 12; color: pill.tint; anchors.verticalCenter: parent.verticalCenter }
        // One line needs none of the taller scripts' room below the letters, which would lift them.
        AppText { text: pill.label; color: pill.tint; font.pixelSize: 11; font.weight: Font.DemiBold; lineHeight: 1; anchors.verticalCenter: parent.verticalCenter }
    }
    InkWell { anchors.fill: parent; radius: 12; enabled: pill.tappable; onTapped: pill.tapped() }
}
