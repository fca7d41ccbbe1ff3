import QtQuick
import BrelmX.Ui

// A ring filled clockwise from the top to `fill` (0..1) over a faint full ring.
Canvas {
    id: ring
    property real fill: 0
    property color tone: Brand.navActive
    property real stroke: 8
    width: 89; height: 89
    onFillChanged: requestPaint()
    onToneChanged: requestPaint()
    Connections { target: Brand; function onDarkChanged() { ring.requestPaint(); } }
    onPaint: {
        const ctx = getContext("2d");
        ctx.reset();
        const r = Math.min(width, height) / 2 - stroke / 2;
        ctx.lineWidth = stroke;
        ctx.lineCap = "round";
        ctx.strokeStyle = Brand.withOpacity(ring.tone, 0.15);
        ctx.beginPath();
        ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI);
        ctx.stroke();
        if (fill <= 0) return;
        ctx.strokeStyle = ring.tone;
        ctx.beginPath();
        ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * Math.min(1, fill));
        ctx.stroke();
    }
}
