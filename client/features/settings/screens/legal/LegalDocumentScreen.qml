import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Settings

// One legal document: intro card, banner, the sections and the footer. Headings follow the
// interface language; the bodies are the operator's English texts.
LegalPage {
    id: root
    // "privacy", "terms" or "notice".
    property string document: "privacy"
    readonly property var doc: SettingsFeature.legalDocument(document, L10n.localeName)
    readonly property color accent: doc.accent === "pink" ? Brand.pinkInk : Brand.lime
    readonly property color bannerTint: doc.bannerTint === "danger" ? Brand.danger : Brand.lime
    readonly property color secondary: Brand.text2
    title: doc.headerTitle
    iconAsset: doc.icon
    iconColor: accent

    // Delegates see only their entry: each carries its colours.
    readonly property var sectionEntries: doc.sections.map(function(section, i) {
        return { icon: section.icon, title: section.title, body: section.body, name: "legalSection" + i,
                 accent: root.accent, titleColor: Brand.text, bodyColor: root.secondary };
    })

    component AccentTile: Rectangle {
        id: tile
        property string icon: ""
        property color tint: Brand.lime
        property real size: 40
        width: size; height: size; radius: 10
        color: Brand.withOpacity(tint, 0.15)
        AppIcon { anchors.centerIn: parent; size: tile.size / 2; source: tile.icon; color: tile.tint }
    }

    GlassCard {
        objectName: "legalIntro"
        width: parent.width
        height: introRow.implicitHeight + 40
        Row {
            id: introRow
            width: parent.width
            spacing: 14
            AccentTile { icon: root.doc.icon; tint: root.accent; size: 48 }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 62
                spacing: 4
                AppText { objectName: "legalIntroTitle"; width: parent.width; text: root.doc.introTitle; font.family: Brand.fontDisplay; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold }
                AppText { width: parent.width; text: root.doc.introSubtitle; color: root.secondary; font.pixelSize: TextSize.footnote }
            }
        }
    }
    Item { width: 1; height: 24 }
    GlassCard {
        objectName: "legalBanner"
        width: parent.width
        height: bannerBox.height + 40
        Rectangle {
            id: bannerBox
            width: parent.width
            height: bannerColumn.implicitHeight + 28
            radius: 8
            color: Brand.withOpacity(root.bannerTint, 0.1)
            border.width: 1
            border.color: Brand.withOpacity(root.bannerTint, 0.3)
            Column {
                id: bannerColumn
                x: 14; y: 14
                width: parent.width - 28
                spacing: 8
                Row {
                    spacing: 8
                    AppIcon { size: 18; source: root.doc.bannerIcon; color: root.bannerTint }
                    AppText { objectName: "legalBannerTitle"; text: root.doc.bannerTitle; font.pixelSize: TextSize.body; font.weight: Font.Bold }
                }
                AppText {
                    width: parent.width
                    text: root.doc.bannerContent
                    color: root.doc.bannerContentDimmed ? Brand.withOpacity(Brand.text, 180 / 255) : root.secondary
                    font.pixelSize: TextSize.small
                    lineHeight: 1.5
                    maximumLineCount: 20
                }
            }
        }
    }
    Item { width: 1; height: 16 }
    Repeater {
        model: root.sectionEntries
        delegate: Column {
            id: section
            required property var modelData
            width: parent ? parent.width : 0
            GlassCard {
                objectName: section.modelData.name
                width: parent.width
                height: sectionColumn.implicitHeight + 40
                Column {
                    id: sectionColumn
                    width: parent.width
                    spacing: 16
                    Row {
                        width: parent.width
                        spacing: 12
                        Rectangle {
                            width: 36; height: 36; radius: 10
                            color: Brand.withOpacity(section.modelData.accent, 0.15)
                            AppIcon { anchors.centerIn: parent; size: 18; source: section.modelData.icon; color: section.modelData.accent }
                        }
                        AppText {
                            objectName: section.modelData.name + "Title"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 48
                            text: section.modelData.title
                            color: section.modelData.titleColor
                            font.pixelSize: TextSize.callout
                            font.weight: Font.Bold
                            maximumLineCount: 3
                        }
                    }
                    AppText {
                        objectName: section.modelData.name + "Body"
                        width: parent.width
                        text: section.modelData.body
                        color: section.modelData.bodyColor
                        font.pixelSize: TextSize.footnote
                        lineHeight: 1.7
                        maximumLineCount: 400
                        // The operator's English text reads from the left in every language.
                        LayoutMirroring.enabled: false
                    }
                }
            }
            Item { width: 1; height: 16 }
        }
    }
    Item { width: 1; height: 16 }
    GlassCard {
        objectName: "legalFooter"
        width: parent.width
        height: footerColumn.implicitHeight + 40
        Column {
            id: footerColumn
            width: parent.width
            spacing: 10
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 32; source: root.doc.footerIcon; color: root.secondary }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: root.doc.footerMessage; color: root.secondary; font.pixelSize: TextSize.footnote; lineHeight: 1.5; maximumLineCount: 10 }
        }
    }
}
