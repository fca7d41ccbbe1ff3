pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// What to do about the footprint: four lines of advice.
GlassCard {
    id: root
    objectName: "recommendations"
    borderColor: Brand.withOpacity(Brand.lime, 0.3)
    // A literal list of this card's own: no C++ type names its rows.
    readonly property var lines: [
        { title: L10n.submitOptOutRequestsToDataBrokers, subtitle: L10n.reduceYourExposureOnPeopleSearchSites },
        { title: L10n.reviewSocialMediaPrivacySettings, subtitle: L10n.limitPublicVisibilityOfYourProfiles },
        { title: L10n.useUniqueEmailAliases, subtitle: L10n.preventLinkingOfAccountsAcrossServices },
        { title: L10n.enablePrivacySettingsOnBrowsers, subtitle: L10n.blockTrackersAndLimitDataCollection }
    ]
    Column {
        width: parent.width
        spacing: 12
        ToolSectionTitle { icon: "assets/icons/lightbulb.svg"; text: L10n.recommendations }
        Repeater {
            model: root.lines
            delegate: Row {
                id: line
                // A row of the literal list above.
                required property var modelData
                width: parent.width
                spacing: 10
                AppIcon { size: 18; source: "assets/icons/check_circle.svg"; color: Brand.navActive }
                Column {
                    width: line.width - 28
                    AppText { width: parent.width; text: line.modelData.title; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; color: Brand.text }
                    AppText { width: parent.width; text: line.modelData.subtitle; font.pixelSize: TextSize.small; color: Brand.text3 }
                }
            }
        }
    }
}
