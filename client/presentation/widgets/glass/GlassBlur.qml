import QtQuick
import BrelmX.Ui
import Qt5Compat.GraphicalEffects

// A frosted backdrop: what `backdrop` draws under this item, blurred, saturated and clipped to
// a rounded rectangle. Without a backdrop it draws nothing, and so with one that holds this item:
// its capture would hold the glass's own content, a blurred ghost beside the sharp one. Nor where
// the scene graph draws no shaders: the glass's own translucent fill then stands alone.
Item {
    id: root
    property Item backdrop: null
    property real sigma: Brand.glassBlur
    property real saturation: Brand.saturation
    property real radius: 20
    readonly property bool holdsItself: {
        for (let up = root.parent; up; up = up.parent) {
            if (up === root.backdrop) return true;
        }
        return false;
    }
    readonly property Item source: holdsItself ? null : backdrop

    // Where this item lies over the backdrop: a layout or an animation moves it without a signal
    // a binding sees, so it is read again after each frame's layout, before the frame is drawn.
    function sourceArea() {
        if (!root.source) return Qt.rect(0, 0, 0, 0);
        const p = root.mapToItem(root.source, 0, 0);
        return Qt.rect(p.x, p.y, root.width, root.height);
    }

    // Most glass has no backdrop: the capture and its chain of effects exist only while there
    // is one to blur.
    // The Loader makes its item in a context of its own, which a bound component refuses, so the
    // item reads this file's ids unqualified.
    // qmllint disable unqualified
    Loader {
        anchors.fill: parent
        active: root.source !== null && SceneGraph.drawsShaders
        sourceComponent: Item {
            Connections {
                target: root.Window.window
                function onAfterAnimating() { capture.sourceRect = root.sourceArea(); }
            }
            ShaderEffectSource {
                id: capture
                objectName: "glassBlurCapture"
                anchors.fill: parent
                visible: false
                live: true
                recursive: false
                sourceItem: root.source
                sourceRect: root.sourceArea()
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
                source: saturated
                maskSource: mask
            }
        }
    }
    // qmllint enable unqualified
}
