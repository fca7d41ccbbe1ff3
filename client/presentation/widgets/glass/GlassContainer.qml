import QtQuick
import BrelmX.Ui

// A plain glass box: the glass theme's blur and decoration on a rounded rectangle, the content
// inside the padding, no highlight. The decoration's shadow is clipped to the box, so all of it
// that shows is the darkening it lays under the translucent fill, deepest at the bottom.
Item {
    id: root
    default property alias content: holder.data
    property real radius: 16
    property real padding: 16
    property bool themeDark: Brand.dark
    property Item backdrop: null
    readonly property color shade: GlassTheme.shadowColor(themeDark)

    implicitWidth: holder.childrenRect.width + 2 * padding
    implicitHeight: holder.childrenRect.height + 2 * padding

    GlassBlur {
        anchors.fill: parent
        backdrop: root.backdrop
        sigma: GlassTheme.blurSigma()
        radius: root.radius
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        // The shadow is offset downwards: none of it reaches the top edge.
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Brand.withOpacity(root.shade, root.shade.a * 0.6) }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: GlassTheme.glassColor(root.themeDark)
        border.width: 1
        border.color: GlassTheme.glassBorderColor(root.themeDark)
    }
    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: root.padding
    }
}
