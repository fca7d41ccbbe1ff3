import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The frame of the screen's own sheets: a glass sheet fitted to its content with a drag
// handle, the title and the content below it, 20 inside on every side.
GlassSheet {
    id: root
    property string title: ""
    default property alias body: column.data
    fitContent: true
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Column {
        id: column
        x: 20
        width: root.width - 40
        topPadding: 12
        bottomPadding: 24
        spacing: 14
        SheetGrabHandle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40; height: 4
            color: Brand.withOpacity(Brand.ink, 0.25)
        }
        AppText { width: parent.width; text: root.title; color: Brand.ink; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
    }
}
