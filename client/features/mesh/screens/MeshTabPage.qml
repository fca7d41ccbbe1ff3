import QtQuick

// One tab's vertically scrolling page, always scrollable, its content starting below the
// floating header and ending above the bottom bar; a pull past the top asks for a reload.
Flickable {
    id: root
    property real topInset: 0
    property real bottomInset: 0
    default property alias body: column.data
    signal pulled()
    contentHeight: column.implicitHeight + topInset + 82 + bottomInset + 100
    boundsBehavior: Flickable.DragOverBounds
    clip: true
    onDragEnded: if (contentY < -70) root.pulled()
    Column {
        id: column
        x: 16
        y: root.topInset + 82
        width: root.width - 32
        spacing: 14
    }
}
