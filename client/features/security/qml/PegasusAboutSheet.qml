pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// What Pegasus is, how it works, what it reaches and who it targets.
SecuritySheet {
    id: root
    objectName: "pegasusAboutSheet"
    fraction: 0.7
    minFraction: 0.5
    maxFraction: 0.9
    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.aboutPegasusSpyware; color: Brand.ink; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
    Repeater {
        model: [{ title: L10n.whatIsPegasusTitle, body: L10n.pegasusInfoDescription }, { title: L10n.howDoesItWork, body: L10n.howPegasusWorks },
                { title: L10n.whatCanItAccess, body: L10n.pegasusAccessList }, { title: L10n.whoIsAtRisk, body: L10n.pegasusRiskInfo }]
        delegate: Column {
            id: section
            // A literal list of this sheet's own: no C++ type names its rows.
            required property var modelData
            width: parent.width
            spacing: 6
            AppText { text: section.modelData.title; color: Brand.navActive; font.pixelSize: TextSize.callout; font.weight: Font.Bold }
            AppText { width: parent.width; text: section.modelData.body; color: Brand.ink; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap; maximumLineCount: 12 }
        }
    }
}
