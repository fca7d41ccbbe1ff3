import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// How to use the scam guard and what it looks for.
SecuritySheet {
    id: root
    objectName: "scamGuardHelpSheet"
    fraction: 0.7
    AppText { width: parent.width; text: L10n.howToUseVozuZadur; color: Brand.ink; font.pixelSize: TextSize.headline; font.weight: Font.Bold; wrapMode: Text.WordWrap; maximumLineCount: 12 }
    SecurityListRow { icon: "copy"; title: L10n.pasteContentTitle; description: L10n.pasteContentDescription }
    SecurityListRow { icon: "search"; title: L10n.aiAnalysisTitle; description: L10n.aiAnalysisDescription }
    SecurityListRow { icon: "lightbulb"; title: L10n.getAdviceTitle; description: L10n.getAdviceDescription }
    AppText { text: L10n.whatVozuZadurDetects; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold }
    AppText { width: parent.width; text: L10n.vozuZadurDetectionList; color: Brand.muted; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap; maximumLineCount: 12 }
}
