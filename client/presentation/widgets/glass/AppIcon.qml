import QtQuick
import BrelmX.Ui

// A tinted SVG icon from assets/icons, drawn by the "tinted" image provider as one texture (no
// shader, so every scene graph shows it); the direction icons mirror in a right-to-left layout.
Item {
    id: root
    property string source: ""
    property real size: 20
    property color color: Brand.text
    width: size
    height: size

    Image {
        anchors.fill: parent
        source: root.source.length > 0 ? TintedIcon.url(root.color, root.source) : ""
        sourceSize.width: root.size * 2
        sourceSize.height: root.size * 2
        fillMode: Image.PreserveAspectFit
        smooth: true
        transform: Scale {
            origin.x: root.width / 2
            xScale: root.LayoutMirroring.enabled && RtlHelper.mirrorsIcon(root.source) ? -1 : 1
        }
    }
}
