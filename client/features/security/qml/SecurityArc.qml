import QtQuick
import BrelmX.Ui

// The progress arc of a running scan: from the top, clockwise, `progress` of a full turn.
Canvas {
    id: root
    property real progress: 0
    property color color: Brand.navActive
    onProgressChanged: requestPaint()
    onColorChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d");
        ctx.reset();
        if (root.progress <= 0) return;
        ctx.lineWidth = 3;
        ctx.lineCap = "round";
        ctx.strokeStyle = root.color;
        ctx.beginPath();
        ctx.arc(width / 2, height / 2, Math.min(width, height) / 2 - 2, -Math.PI / 2, -Math.PI / 2 + root.progress * 2 * Math.PI);
        ctx.stroke();
    }
}
