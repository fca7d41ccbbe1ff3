import QtQuick
import BrelmX.Ui
import Qt5Compat.GraphicalEffects

// The glass panel of the style's popups (tooltips, menus, the combo box list, dialogs): the
// brand shadow, an opaque base in the surface colour, since a popup has no backdrop of its own
// to blur and must stay readable over any screen, the glass fill and border and the top-edge
// highlight.
Item {
    id: root
    property real radius: 14
    property color baseColor: Brand.theme.surface

    RectangularGlow {
        anchors.fill: parent
        anchors.topMargin: Brand.shadowOffsetY / 3
        anchors.bottomMargin: -Brand.shadowOffsetY / 3
        glowRadius: Brand.shadowBlur / 4
        spread: 0
        color: Brand.shadowColor
        cornerRadius: root.radius + glowRadius
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.baseColor
    }
    Rectangle {
        objectName: "popupGlassFill"
        anchors.fill: parent
        radius: root.radius
        color: Brand.glassFill
        border.width: 1
        border.color: Brand.glassBorder
    }
    GlassTopEdge {
        anchors.fill: parent
        radius: root.radius
    }
}
