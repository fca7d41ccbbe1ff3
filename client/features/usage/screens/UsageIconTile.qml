import QtQuick
import BrelmX.Ui

// An icon on a tile tinted with its colour.
Rectangle {
    id: root
    property string icon: ""
    property color tint: Brand.navActive
    property real iconSize: 24
    width: 48; height: 48; radius: 14
    color: Brand.withOpacity(root.tint, Brand.dark ? 0.18 : 0.12)
    AppIcon { anchors.centerIn: parent; source: "assets/icons/" + root.icon + ".svg"; size: root.iconSize; color: root.tint }
}
