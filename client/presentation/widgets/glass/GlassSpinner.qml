import QtQuick
import BrelmX.Ui

// An indeterminate circular spinner: a faint ring with a three-quarter arc of `stroke` width
// turning once a second. The arc is painted once and the item turns, so it costs no repaints.
Item {
    id: root
    property color color: Brand.text
    property real stroke: 2.4
    property bool running: visible
    implicitWidth: 20
    implicitHeight: 20

    Canvas {
        id: arc
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        Connections {
            target: root
            function onColorChanged() { arc.requestPaint(); }
            function onStrokeChanged() { arc.requestPaint(); }
        }
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const r = Math.min(width, height) / 2 - root.stroke / 2;
            if (r <= 0) return;
            ctx.lineWidth = root.stroke;
            ctx.lineCap = "round";
            ctx.strokeStyle = Brand.withOpacity(root.color, root.color.a * 0.2);
            ctx.beginPath();
            ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI);
            ctx.stroke();
            ctx.strokeStyle = root.color;
            ctx.beginPath();
            ctx.arc(width / 2, height / 2, r, -Math.PI / 2, Math.PI);
            ctx.stroke();
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.running
        }
    }
}
