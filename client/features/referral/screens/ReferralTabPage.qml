import QtQuick
import BrelmX.Ui

// One referral page: a column that always scrolls (so a pull refreshes even a short page),
// at rest clear of the floating header and tab bar, 20 from the sides.
GlassPageScroller {
    id: root
    default property alias body: column.data
    // Pulled down this far and let go: the controller refreshes.
    signal reloadAsked()
    contentHeight: Math.max(column.implicitHeight, height - topMargin - bottomMargin + 1)
    clip: true
    onDragEnded: if (pulled > 80) root.reloadAsked()
    Column {
        id: column
        x: 20
        width: root.width - 40
        spacing: 20
    }
    GlassSpinner {
        objectName: "referralRefreshing"
        anchors.horizontalCenter: parent.horizontalCenter
        y: -42
        width: 26; height: 26
        visible: root.pulled > 40
        color: Brand.navActive
    }
}
