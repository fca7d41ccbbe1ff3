import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// What a digital footprint is.
GlassSheet {
    id: sheet
    objectName: "footprintHelp"
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Column {
        x: 24
        width: sheet.width - 48
        spacing: 12
        Item { width: 1; height: 4 }
        SheetGrabHandle { textColor: sheet.textColor }
        AppText { width: parent.width; text: L10n.aboutDigitalFootprint; font.pixelSize: TextSize.headline; font.weight: Font.Bold; color: sheet.textColor }
        AppText { width: parent.width; maximumLineCount: 4; text: L10n.digitalFootprintDescription; font.pixelSize: TextSize.body; color: sheet.textColor }
        AppText { width: parent.width; maximumLineCount: 8; wrapMode: Text.WordWrap; text: L10n.digitalFootprintList; font.pixelSize: TextSize.body; color: Brand.text3 }
        Item { width: 1; height: 24 }
    }
}
