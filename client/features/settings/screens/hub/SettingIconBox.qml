import QtQuick
import BrelmX.Ui

// The 36 x 36 tile that leads every settings row: the icon in the accent on a faint fill.
Rectangle {
    id: root
    property string icon: ""
    property color accent: Brand.lime
    width: 36; height: 36
    radius: 10
    color: Brand.withOpacity(accent, 25 / 255)
    AppIcon { anchors.centerIn: parent; size: 20; source: root.icon; color: root.accent }
}
