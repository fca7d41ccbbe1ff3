import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The frame of the mesh screens' sheets: a glass sheet with a drag handle, a heading of an icon
// tile, the title over its subtitle and a close button, and the content under it.
GlassSheet {
    id: root
    property string title: ""
    property string subtitle: ""
    property string icon: ""
    property color tint: Brand.pinkInk
    default property alias body: column.data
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
        Item {
            width: parent.width
            height: 48
            Row {
                anchors.left: parent.left
                width: parent.width - 40
                spacing: 12
                MeshTile { width: 44; height: 44; icon: root.icon; tint: root.tint; solid: true; visible: root.icon.length > 0 }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 56
                    AppText { objectName: "meshSheetTitle"; width: parent.width; text: root.title; color: Brand.ink; font.pixelSize: TextSize.sheetTitle; font.weight: Font.Bold; elide: Text.ElideRight }
                    AppText { width: parent.width; visible: root.subtitle.length > 0; text: root.subtitle; color: Brand.muted; font.pixelSize: TextSize.footnote; elide: Text.ElideRight }
                }
            }
            AppIcon {
                objectName: "meshSheetClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                size: 26
                source: "assets/icons/close_circle.svg"
                color: Brand.muted
                TapHandler { onTapped: root.close(false) }
            }
        }
    }
}
