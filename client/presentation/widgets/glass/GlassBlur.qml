import QtQuick
import BrelmX.Ui
import Qt5Compat.GraphicalEffects

// A frosted backdrop: what `backdrop` draws under this item, blurred, saturated and clipped to
// a rounded rectangle. Without a backdrop it draws nothing.
Item {
    id: root
    property Item backdrop: null
    property real sigma: Brand.glassBlur
    property real saturation: Brand.saturation
    property real radius: 20

    ShaderEffectSource {
        id: capture
        anchors.fill: parent
        visible: false
        live: true
        recursive: false
        sourceItem: root.backdrop
        sourceRect: root.backdrop ? (function() {
            const p = root.mapToItem(root.backdrop, 0, 0);
            return Qt.rect(p.x, p.y, root.width, root.height);
        })() : Qt.rect(0, 0, 0, 0)
    }
    FastBlur {
        id: blurred
        anchors.fill: parent
        visible: false
        source: capture
        radius: root.sigma * 2
        transparentBorder: false
    }
    HueSaturation {
        id: saturated
        anchors.fill: parent
        visible: false
        source: blurred
        saturation: Math.min(1, root.saturation - 1)
    }
    Rectangle {
        id: mask
        anchors.fill: parent
        radius: root.radius
        visible: false
    }
    OpacityMask {
        anchors.fill: parent
        visible: root.backdrop !== null
        source: saturated
        maskSource: mask
    }
}
