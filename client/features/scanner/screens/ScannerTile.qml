import QtQuick
import BrelmX.Ui

// An icon on a rounded tile tinted with its colour.
Rectangle {
    id: root
    property string icon: ""
    property color tint: Brand.navActive
    property real iconSize: 18
    width: 36; height: 36; radius: 10
    color: Brand.withOpacity(tint, 0.15)
    AppIcon { anchors.centerIn: parent; source: root.icon; size: root.iconSize; color: root.tint }
}
