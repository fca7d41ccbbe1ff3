import QtQuick
import BrelmX.Ui

// A vertical list that can always be pulled, also when its content is shorter than the list:
// let go more than `threshold` past its top, it asks for a refresh and shows a spinner in
// `accent` at `indicatorY` while `refreshing` holds.
Flickable {
    id: root
    property bool refreshing: false
    property color accent: Brand.navActive
    property real threshold: 80
    property real indicatorY: 16
    signal refreshRequested()
    contentWidth: width
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragOverBounds
    onDragEnded: if (contentY - originY < -threshold && !refreshing) refreshRequested()

    GlassSpinner {
        objectName: root.objectName + "Refreshing"
        // On the list, not its content: it stays in place while the content moves.
        parent: root
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.indicatorY
        width: 26; height: 26
        color: root.accent
        visible: root.refreshing
    }
}
