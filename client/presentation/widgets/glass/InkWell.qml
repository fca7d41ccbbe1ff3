import QtQuick
import BrelmX.Ui
import Qt5Compat.GraphicalEffects

// A tap area that answers every tap with an ink ripple spreading from the pointer, clipped to the
// rounded rectangle of `radius`. Buttons lay it beneath their fill, so a translucent fill shows
// the ripple and an opaque one covers it. A disabled well takes no taps. Where the scene graph
// draws no shaders (the clip is a mask effect) the tap flashes the whole rounded rectangle instead.
Item {
    id: root
    property real radius: 14
    property color inkColor: Brand.withOpacity(Brand.text, 0.22)
    // Ripples started so far, and whether one is still spreading.
    property int ripples: 0
    readonly property bool rippling: spread.running
    signal tapped()

    function ripple(x, y) {
        // The circle reaches the farthest corner from the pointer.
        const dx = Math.max(x, width - x), dy = Math.max(y, height - y);
        ink.size = 2 * Math.sqrt(dx * dx + dy * dy);
        ink.cx = x;
        ink.cy = y;
        ripples++;
        spread.restart();
    }

    Item {
        id: surface
        anchors.fill: parent
        visible: false
        Rectangle {
            id: ink
            property real size: 0
            property real cx: 0
            property real cy: 0
            x: cx - size / 2
            y: cy - size / 2
            width: size
            height: size
            radius: size / 2
            color: root.inkColor
            opacity: 0
        }
    }
    Rectangle {
        id: mask
        anchors.fill: parent
        radius: root.radius
        visible: false
    }
    OpacityMask {
        anchors.fill: parent
        source: surface
        maskSource: mask
        visible: spread.running && SceneGraph.drawsShaders
    }
    Rectangle {
        objectName: "inkFlash"
        anchors.fill: parent
        radius: root.radius
        color: root.inkColor
        opacity: ink.opacity
        visible: spread.running && !SceneGraph.drawsShaders
    }
    ParallelAnimation {
        id: spread
        NumberAnimation { target: ink; property: "scale"; from: 0.1; to: 1; duration: 450; easing.type: Easing.OutCubic }
        SequentialAnimation {
            NumberAnimation { target: ink; property: "opacity"; from: 0; to: 1; duration: 60 }
            NumberAnimation { target: ink; property: "opacity"; to: 0; duration: 390; easing.type: Easing.InQuad }
        }
    }
    TapHandler {
        // Takes the press, so it does not also tap what lies beneath the row.
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: (point) => {
            root.ripple(point.position.x, point.position.y);
            root.tapped();
        }
    }
}
