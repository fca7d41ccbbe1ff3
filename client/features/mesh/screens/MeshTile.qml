import QtQuick
import BrelmX.Ui

// An icon on a rounded tile: tinted by its colour, or filled with it (a white icon) when solid.
Rectangle {
    id: root
    property string icon: ""
    property color tint: Brand.pinkInk
    property bool solid: false
    property real iconSize: 20
    width: 40; height: 40
    radius: width * 0.3
    color: solid ? tint : Brand.withOpacity(tint, 0.15)
    border.color: solid ? "transparent" : Brand.withOpacity(tint, 0.25)
    AppIcon {
        anchors.centerIn: parent
        size: root.iconSize
        source: TintedIcon.path(root.icon)
        color: root.solid ? "white" : root.tint
    }
}
