import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The frame of the security screens' sheets: a draggable glass sheet with a handle and one
// scrolling column, 20 inside on every side.
GlassSheet {
    id: root
    default property alias body: column.data
    fitContent: false
    draggable: true
    scroller: flick
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Flickable {
        id: flick
        width: root.width
        height: root.sheetHeight
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            x: 20
            width: root.width - 40
            topPadding: 12
            bottomPadding: 28
            spacing: 14
            SheetGrabHandle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 40; height: 4
                color: Brand.withOpacity(Brand.ink, 0.25)
            }
        }
    }
}
