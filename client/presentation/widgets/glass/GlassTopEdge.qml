import QtQuick
import BrelmX.Ui

// The 1 px highlight along a glass panel's edge: a rounded rectangle inset by 1 px, stroked
// with a vertical gradient from the top colour to the bottom colour.
Canvas {
    id: root
    property real radius: 20
    property color topColor: Brand.topEdge
    property color bottomColor: Brand.bottomEdge
    readonly property bool paints: topColor.a > 0 || bottomColor.a > 0
    // The stroke runs 1 px inside the edge, so its corners are 1 px tighter, and never more than
    // half the smaller side allows.
    readonly property real edgeRadius: Math.min(Math.max(0, radius - 1), Math.max(0, Math.min(width, height) / 2 - 1))

    onRadiusChanged: requestPaint()
    onTopColorChanged: requestPaint()
    onBottomColorChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d");
        ctx.reset();
        if (!paints || width <= 0 || height <= 0) return;
        const w = Math.max(0, width - 2), h = Math.max(0, height - 2);
        const r = edgeRadius;
        const g = ctx.createLinearGradient(0, 1, 0, 1 + h);
        g.addColorStop(0, topColor);
        g.addColorStop(1, bottomColor);
        ctx.strokeStyle = g;
        ctx.lineWidth = 1;
        ctx.beginPath();
        ctx.roundedRect(1.5, 1.5, Math.max(0, w - 1), Math.max(0, h - 1), r, r);
        ctx.stroke();
    }
}
