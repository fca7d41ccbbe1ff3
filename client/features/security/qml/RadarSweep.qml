import QtQuick
import BrelmX.Ui

// The radar's sweep: a quarter of the circle from the top clockwise, fading in towards its edge.
Canvas {
    id: root
    property color color: Brand.brandPink
    onColorChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d");
        ctx.reset();
        const cx = width / 2, cy = height / 2, r = width / 2;
        const fill = ctx.createConicalGradient(cx, cy, 0);
        fill.addColorStop(0, Brand.withOpacity(root.color, 0.5));
        fill.addColorStop(0.125, Brand.withOpacity(root.color, 0.3));
        fill.addColorStop(0.25, Brand.withOpacity(root.color, 0.0));
        ctx.fillStyle = fill;
        ctx.beginPath();
        ctx.moveTo(cx, cy);
        ctx.arc(cx, cy, r, -Math.PI / 2, 0);
        ctx.closePath();
        ctx.fill();
    }
}
