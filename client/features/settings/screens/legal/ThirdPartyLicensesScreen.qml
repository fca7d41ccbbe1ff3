import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Settings

// The components this build links or runs, by category, each with its version and licence.
LegalPage {
    id: root
    objectName: "licensesScreen"
    title: L10n.thirdPartyLicenses
    iconAsset: "assets/icons/document.svg"
    iconColor: Brand.pinkInk

    readonly property var palette: ({ lime: Brand.lime, pink: Brand.pinkInk, danger: Brand.danger, blueGrey: Brand.blueGrey })
    readonly property color headingColor: Brand.dark ? Brand.softTextOnDark : Brand.text2
    // Delegates see only their entry: each carries its colours and its rows' place.
    readonly property var categoryEntries: SettingsFeature.licenseCategories()
    readonly property var categories: root.categoryEntries.map(function(category, c) {
        const color = root.palette[category.color];
        return { heading: category.heading, icon: category.icon, name: "licenseCategory" + c, headingColor: root.headingColor,
                 rows: category.rows.map(function(row, r) {
                     return { name: row.name, version: row.version, description: row.description, license: row.license,
                              color: color, last: r === category.rows.length - 1, objectName: "license_" + c + "_" + r };
                 }) };
    })

    GlassCard {
        width: parent.width
        height: 88
        Row {
            width: parent.width
            spacing: 14
            Rectangle {
                width: 48; height: 48; radius: 12
                color: Brand.withOpacity(Brand.pinkInk, 0.15)
                AppIcon { anchors.centerIn: parent; size: 24; source: "assets/icons/document.svg"; color: Brand.pinkInk }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 62
                AppText { width: parent.width; text: L10n.thirdPartyLicenses; font.family: Brand.fontDisplay; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold }
                AppText { width: parent.width; text: L10n.openSourceAttributions; color: Brand.text2; font.pixelSize: TextSize.footnote }
            }
        }
    }
    Item { width: 1; height: 24 }
    GlassCard {
        objectName: "licensesIntro"
        width: parent.width
        height: introColumn.implicitHeight + 40
        Column {
            id: introColumn
            width: parent.width
            spacing: 12
            Row {
                width: parent.width
                spacing: 8
                AppIcon { size: 18; source: "assets/icons/info.svg"; color: Brand.pinkInk }
                AppText { objectName: "licensesIntroTitle"; text: L10n.openSourceSoftware; font.pixelSize: TextSize.callout; font.weight: Font.Bold }
            }
            AppText { width: parent.width; text: L10n.openSourceIntroText; color: Brand.text2; font.pixelSize: TextSize.footnote; lineHeight: 1.6; maximumLineCount: 12 }
        }
    }
    Item { width: 1; height: 24 }
    Repeater {
        model: root.categories
        delegate: Column {
            id: category
            required property var modelData
            width: parent ? parent.width : 0
            Row {
                // The whole width, so that a right-to-left layout starts it at the card's right edge.
                width: parent.width
                leftPadding: 4
                rightPadding: 4
                spacing: 8
                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 14; source: category.modelData.icon; color: category.modelData.headingColor }
                AppText {
                    objectName: category.modelData.name + "Heading"
                    text: category.modelData.heading
                    color: category.modelData.headingColor
                    font.family: Brand.fontMono
                    font.pixelSize: TextSize.small
                    font.weight: Font.DemiBold
                    font.letterSpacing: Brand.track(1.9)
                }
            }
            Item { width: 1; height: 12 }
            GlassCard {
                objectName: category.modelData.name
                width: parent.width
                height: rowsColumn.implicitHeight + 16
                padding: 0
                Column {
                    id: rowsColumn
                    y: 8
                    width: parent.width
                    Repeater {
                        model: category.modelData.rows
                        delegate: Column {
                            id: license
                            required property var modelData
                            width: parent ? parent.width : 0
                            Row {
                                objectName: license.modelData.objectName
                                x: 16
                                width: parent.width - 32
                                topPadding: 12
                                bottomPadding: 12
                                spacing: 12
                                Rectangle { y: 18; width: 8; height: 8; radius: 4; color: license.modelData.color }
                                Column {
                                    width: parent.width - 20
                                    spacing: 3
                                    AppText { objectName: license.modelData.objectName + "Name"; width: parent.width; text: license.modelData.name; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
                                    AppText { objectName: license.modelData.objectName + "Version"; visible: license.modelData.version.length > 0; width: parent.width; text: "v" + license.modelData.version; color: Brand.withOpacity(Brand.text2, 150 / 255); font.pixelSize: TextSize.caption }
                                    AppText { width: parent.width; text: license.modelData.description; color: Brand.text2; font.pixelSize: TextSize.small; lineHeight: 1.4; maximumLineCount: 3 }
                                    Rectangle {
                                        anchors.left: parent.left
                                        width: badge.implicitWidth + 12
                                        height: badge.implicitHeight + 4
                                        radius: 4
                                        color: Brand.withOpacity(license.modelData.color, 0.15)
                                        AppText { id: badge; objectName: license.modelData.objectName + "License"; anchors.centerIn: parent; text: license.modelData.license; color: license.modelData.color; font.pixelSize: TextSize.tiny; font.weight: Font.DemiBold; font.letterSpacing: Brand.track(0.5) }
                                    }
                                }
                            }
                            Rectangle { visible: !license.modelData.last; x: 16; width: parent.width - 32; height: 1; color: GlassTheme.glassBorderColor(Brand.dark) }
                        }
                    }
                }
            }
            Item { width: 1; height: 24 }
        }
    }
    GlassCard {
        objectName: "licensesFooter"
        width: parent.width
        height: footer.implicitHeight + 40
        Column {
            id: footer
            width: parent.width
            spacing: 10
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 32; source: "assets/icons/verified_check.svg"; color: Brand.text2 }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.openSourceComplianceFooter; color: Brand.text2; font.pixelSize: TextSize.small; lineHeight: 1.5; maximumLineCount: 8 }
        }
    }
}
