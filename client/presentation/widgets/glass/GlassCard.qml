import QtQuick
import BrelmX.Ui
import Qt5Compat.GraphicalEffects

// The general-purpose frosted card: shadow, backdrop blur, fill and border, the top-edge
// highlight, and an optional tap action that the margin does not take.
Item {
    id: root
    default property alias content: holder.data
    property real padding: 20
    property real margin: 0
    property real radius: 20
    property color fillColor: Brand.glassFill
    property color borderColor: Brand.glassBorder
    property real borderWidth: 1
    property color shadowColor: Brand.shadowColor
    property Item backdrop: null
    property bool tappable: false
    signal tapped()

    implicitWidth: holder.childrenRect.width + 2 * padding + 2 * margin
    implicitHeight: holder.childrenRect.height + 2 * padding + 2 * margin

    Item {
        id: panel
        objectName: root.objectName + "Panel"
        anchors.fill: parent
        anchors.margins: root.margin

        RectangularGlow {
            anchors.fill: parent
            anchors.topMargin: Brand.shadowOffsetY
            anchors.bottomMargin: -Brand.shadowOffsetY
            glowRadius: Brand.shadowBlur / 2
            spread: 0
            color: root.shadowColor
            cornerRadius: root.radius + glowRadius
        }
        GlassBlur {
            anchors.fill: parent
            backdrop: root.backdrop
            radius: root.radius
        }
        Rectangle {
            anchors.fill: parent
            radius: root.radius
            color: root.fillColor
            border.color: root.borderColor
            border.width: root.borderWidth
        }
        GlassTopEdge {
            objectName: root.objectName + "Edge"
            anchors.fill: parent
            radius: root.radius
        }
        Item {
            id: holder
            anchors.fill: parent
            anchors.margins: root.padding
        }
        TapHandler {
            enabled: root.tappable
            // Takes the press, so it does not also tap what lies beneath the card.
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: root.tapped()
        }
    }
}
