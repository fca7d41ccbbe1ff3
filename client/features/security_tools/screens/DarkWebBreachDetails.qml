pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.SecurityTools

// A breach's details: date, description, the exposed data and what to do about it.
GlassSheet {
    id: sheet
    objectName: "breachDetails"
    property breachView entry
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Column {
        x: 24
        width: sheet.width - 48
        spacing: 10
        Item { width: 1; height: 4 }
        SheetGrabHandle { textColor: sheet.textColor }
        AppText { objectName: "breachDetailsTitle"; width: parent.width; text: sheet.entry.name; font.pixelSize: TextSize.displaySmall; font.weight: Font.Bold; color: sheet.textColor }
        AppText { width: parent.width; text: sheet.entry.dateLine; font.pixelSize: TextSize.footnote; color: Brand.text3 }
        AppText { width: parent.width; text: sheet.entry.description; maximumLineCount: 3; font.pixelSize: TextSize.body; color: sheet.textColor }
        AppText { text: L10n.exposedData; font.pixelSize: TextSize.body; font.weight: Font.Bold; color: Brand.danger }
        Repeater {
            model: sheet.entry.dataTypes
            delegate: ToolBulletLine { id: line; required property string modelData; width: parent.width; text: line.modelData; tone: Brand.danger }
        }
        AppText { text: L10n.recommendedActions; font.pixelSize: TextSize.body; font.weight: Font.Bold; color: Brand.navActive }
        ToolBulletLine { width: parent.width; check: true; text: L10n.changeYourPassword }
        ToolBulletLine { width: parent.width; check: true; text: L10n.enableTwoFactorAuth }
        ToolBulletLine { width: parent.width; check: true; text: L10n.monitorSuspiciousActivity }
        Item { width: 1; height: 24 }
    }
}
