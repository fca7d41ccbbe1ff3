pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui

// One security check's sheet: the devices it found, or its explanation and status.
ScannerSheet {
    id: root
    objectName: "scannerSecuritySheet"
    property var sheet: ({})
    title: sheet.title || ""
    icon: sheet.icon || ""
    AppText { visible: (root.sheet.heading || "").length > 0; width: parent.width; text: root.sheet.heading || ""; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; wrapMode: Text.WordWrap }
    AppText { visible: (root.sheet.body || "").length > 0; width: parent.width; text: root.sheet.body || ""; color: Brand.muted; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap }
    AppText { visible: (root.sheet.status || "").length > 0; width: parent.width; text: root.sheet.status || ""; color: Brand.inactive; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
    AppText {
        visible: root.sheet.rows !== undefined && root.sheet.rows.length === 0
        width: parent.width; horizontalAlignment: Text.AlignHCenter
        text: root.sheet.empty || ""; color: Brand.muted; font.pixelSize: TextSize.body
    }
    Repeater {
        model: root.sheet.rows || []
        delegate: Row {
            id: row
            required property var modelData
            spacing: 12
            ScannerTile { icon: "assets/icons/warning.svg"; tint: Brand.pinkInk }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                AppText { text: row.modelData.title; color: Brand.ink; font.pixelSize: TextSize.body }
                AppText { text: row.modelData.subtitle; color: Brand.muted; font.pixelSize: TextSize.small }
            }
        }
    }
}
