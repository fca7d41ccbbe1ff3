import QtQuick
import BrelmX.Ui
import Qt5Compat.GraphicalEffects

// A tinted SVG icon from assets/icons; the direction icons mirror in a right-to-left layout.
Item {
    id: root
    property string source: ""
    property real size: 20
    property color color: Brand.text
    width: size
    height: size

    Image {
        id: image
        anchors.fill: parent
        source: root.source.length > 0 ? "qrc:/" + root.source : ""
        sourceSize.width: root.size * 2
        sourceSize.height: root.size * 2
        fillMode: Image.PreserveAspectFit
        visible: false
        smooth: true
    }
    ColorOverlay {
        anchors.fill: parent
        source: image
        color: root.color
        transform: Scale {
            origin.x: root.width / 2
            xScale: root.LayoutMirroring.enabled && RtlHelper.mirrorsIcon(root.source) ? -1 : 1
        }
    }
}
