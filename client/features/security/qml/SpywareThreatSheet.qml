import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Security

// One detected app of the sample list: its name and package and what a real finding would call for.
SecuritySheet {
    id: root
    objectName: "spywareThreatSheet"
    required property spywareThreat entry
    fraction: 0.6
    minFraction: 0.4
    maxFraction: 0.9
    AppText { width: parent.width; text: root.entry.name; color: Brand.ink; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold; elide: Text.ElideRight }
    AppText { width: parent.width; text: root.entry.packageName; color: Brand.muted; font.pixelSize: TextSize.footnote; elide: Text.ElideRight }
    Rectangle {
        width: parent.width
        height: advice.implicitHeight + 28
        radius: 14
        color: Brand.withOpacity(Brand.dangerFill, 0.1)
        Column {
            id: advice
            x: 14; y: 14
            width: parent.width - 28
            spacing: 8
            AppText { width: parent.width; text: L10n.sampleHarmfulSpyware; color: Brand.ink; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap; maximumLineCount: 12 }
            AppText { text: L10n.recommendedAction; color: Brand.danger; font.pixelSize: TextSize.footnote; font.weight: Font.Bold }
            AppText { width: parent.width; text: L10n.sampleUninstallAdvice; color: Brand.ink; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap; maximumLineCount: 12 }
        }
    }
}
