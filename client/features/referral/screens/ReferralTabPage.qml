import QtQuick
import BrelmX.Ui

// One referral page: a column that always scrolls (so a pull refreshes even a short page),
// clear of the floating header and tab bar, 20 from the sides.
Flickable {
    id: root
    property real topInset: 0
    property real bottomInset: 0
    default property alias body: column.data
    // Pulled down this far and let go: the controller refreshes.
    signal pulled()
    contentHeight: Math.max(column.implicitHeight + topInset + 82 + bottomInset + 100, height + 1)
    boundsBehavior: Flickable.DragOverBounds
    clip: true
    onDragEnded: if (contentY < -80) root.pulled()
    Column {
        id: column
        x: 20
        y: root.topInset + 82
        width: root.width - 40
        spacing: 20
    }
    GlassSpinner {
        objectName: "referralRefreshing"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.topInset + 40
        width: 26; height: 26
        visible: root.contentY < -40
        color: Brand.navActive
    }
}
