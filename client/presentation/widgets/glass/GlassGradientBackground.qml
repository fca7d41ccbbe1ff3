import QtQuick
import BrelmX.Ui

// The soft wash behind light-theme screens, at the top (280 px) or the bottom (250 px) of its
// parent; on a dark theme it takes no space and paints nothing.
Item {
    id: root
    property string position: "top"
    property bool themeDark: Brand.dark
    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.top: position === "top" && parent ? parent.top : undefined
    anchors.bottom: position === "bottom" && parent ? parent.bottom : undefined
    height: themeDark ? 0 : (position === "top" ? 280 : 250)
    visible: !themeDark

    readonly property var stops: GlassTheme.gradientStops(position)

    Rectangle {
        anchors.fill: parent
        // The bottom wash runs from the bottom edge upwards.
        rotation: root.position === "top" ? 0 : 180
        gradient: Gradient {
            GradientStop { position: root.stops[0].position; color: root.stops[0].color }
            GradientStop { position: root.stops[1].position; color: root.stops[1].color }
            GradientStop { position: root.stops[2].position; color: root.stops[2].color }
            GradientStop { position: root.stops[3].position; color: root.stops[3].color }
            GradientStop { position: root.stops[4].position; color: root.stops[4].color }
            GradientStop { position: root.stops[5].position; color: root.stops[5].color }
        }
    }
}
