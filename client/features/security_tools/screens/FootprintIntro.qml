import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// Before any analysis: what is analysed, and the privacy tip.
Column {
    id: root
    spacing: 16
    GlassCard {
        objectName: "whatWeAnalyze"
        width: root.width
        Column {
            width: parent.width
            spacing: 10
            ToolSectionTitle { text: L10n.whatWeAnalyze }
            ToolInfoCard { width: parent.width; implicitHeight: 52; icon: "assets/icons/users_group.svg"; title: L10n.socialMediaPresence; tone: Brand.navActive }
            ToolInfoCard { width: parent.width; implicitHeight: 52; icon: "assets/icons/bag.svg"; title: L10n.dataBrokerListings; tone: Brand.danger }
            ToolInfoCard { width: parent.width; implicitHeight: 52; icon: "assets/icons/search.svg"; title: L10n.peopleSearchSites; tone: Brand.pinkInk }
            ToolInfoCard { width: parent.width; implicitHeight: 52; icon: "assets/icons/document.svg"; title: L10n.publicRecords; tone: Brand.pinkInk }
            ToolInfoCard { width: parent.width; implicitHeight: 52; icon: "assets/icons/globe.svg"; title: L10n.webMentions; tone: Brand.navActive }
        }
    }
    Rectangle {
        objectName: "privacyTip"
        width: root.width
        height: tip.implicitHeight + 32
        radius: 16
        border.color: Brand.withOpacity(Brand.brandPink, 0.3)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Brand.withOpacity(Brand.brandPink, 0.2) }
            GradientStop { position: 1; color: Brand.withOpacity(Brand.lime, 0.1) }
        }
        Column {
            id: tip
            x: 16; y: 16
            width: parent.width - 32
            spacing: 6
            ToolSectionTitle { icon: "assets/icons/shield_check.svg"; tone: Brand.brandPink; text: L10n.privacyTip }
            AppText { width: parent.width; maximumLineCount: 4; text: L10n.digitalFootprintGrowsEveryTime; font.pixelSize: TextSize.footnote; color: Brand.text }
        }
    }
}
