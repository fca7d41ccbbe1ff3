import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The frame of the scanner's own sheets: a drag handle, an icon with the title, a divider and
// the content, 20 inside on every side.
GlassSheet {
    id: root
    property string title: ""
    property string icon: ""
    default property alias body: column.data
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Column {
        id: column
        x: 20
        width: root.width - 40
        topPadding: 12
        bottomPadding: 24
        spacing: 12
        SheetGrabHandle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40; height: 4
            color: Brand.withOpacity(Brand.ink, 0.25)
        }
        Row {
            spacing: 10
            ScannerTile { icon: root.icon; visible: root.icon.length > 0 }
            AppText { anchors.verticalCenter: parent.verticalCenter; text: root.title; color: Brand.ink; font.pixelSize: TextSize.sheetTitle; font.weight: Font.Bold }
        }
        Rectangle { width: parent.width; height: 1; color: Brand.border }
    }
}
