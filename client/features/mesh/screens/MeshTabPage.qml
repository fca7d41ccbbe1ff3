import QtQuick
import BrelmX.Ui

// One tab's vertically scrolling page, always scrollable, its content at rest below the
// floating header and, at its end, above the bottom bar; a pull past the top asks for a reload.
GlassPageScroller {
    id: root
    default property alias body: column.data
    signal reloadAsked()
    contentHeight: Math.max(column.implicitHeight, height - topMargin - bottomMargin + 1)
    clip: true
    onDragEnded: if (pulled > 70) root.reloadAsked()
    Column {
        id: column
        x: 16
        width: root.width - 32
        spacing: 14
    }
}
