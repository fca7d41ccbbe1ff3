pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Scanner

// The security tab: the score overview, the four checks that open their sheets and the
// recommendations.
GlassPageScroller {
    id: root
    property SecurityTabController controller: null
    signal sheetWanted(string key)
    readonly property var s: controller || ({})
    contentHeight: column.height
    onDragEnded: if (pulled > 80 && controller) controller.refreshSecurity()

    Column {
        id: column
        x: 16
        width: root.width - 32
        spacing: 12

        GlassCard {
            id: overview
            objectName: "scannerSecurityOverview"
            readonly property color tint: Brand.tone(Brand.dark, root.s.overviewRole || "accent")
            visible: root.s.overviewShown === true
            width: column.width
            Column {
                width: parent.width
                spacing: 12
                Row {
                    spacing: 12
                    ScannerTile { icon: root.s.overviewIcon || ""; tint: overview.tint; width: 48; height: 48; iconSize: 24 }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { text: root.s.overviewTitle || ""; color: Brand.muted; font.pixelSize: TextSize.footnote }
                        Row {
                            spacing: 8
                            AppText { text: (root.s.score || "") + (root.s.outOf || ""); color: Brand.ink; font.pixelSize: TextSize.figure; font.weight: Font.Bold }
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                height: 22; width: bandText.implicitWidth + 14; radius: 11
                                color: Brand.withOpacity(overview.tint, 0.16)
                                AppText { id: bandText; anchors.centerIn: parent; text: root.s.band || ""; color: overview.tint; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                            }
                        }
                    }
                }
                Rectangle {
                    width: parent.width; height: 6; radius: 3; color: Brand.faint
                    Rectangle { width: parent.width * (root.s.scoreFraction || 0); height: parent.height; radius: 3; color: overview.tint }
                }
            }
        }

        AppText { objectName: "scannerChecksTitle"; text: root.s.checksTitle || ""; color: Brand.muted; font.pixelSize: TextSize.small; font.weight: Font.Bold; font.letterSpacing: Brand.trackText(text, 1.2) }
        Repeater {
            model: root.s.checks || []
            delegate: GlassCard {
                id: checkCard
                required property scannerSecurityCheck modelData
                objectName: "scannerCheck_" + modelData.key
                readonly property color tint: Brand.tone(Brand.dark, modelData.role)
                width: column.width
                padding: 14
                tappable: true
                onTapped: root.sheetWanted(checkCard.modelData.key)
                Item {
                    width: parent.width; height: Math.max(44, checkText.height)
                    ScannerTile { id: checkTile; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; icon: checkCard.modelData.icon; tint: checkCard.tint; width: 44; height: 44; iconSize: 22 }
                    Column {
                        id: checkText
                        anchors.left: checkTile.right; anchors.leftMargin: 12
                        anchors.right: chip.left; anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { width: parent.width; text: checkCard.modelData.title; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; elide: Text.ElideRight }
                        AppText { width: parent.width; text: checkCard.modelData.subtitle; color: Brand.muted; font.pixelSize: TextSize.small; wrapMode: Text.WordWrap; maximumLineCount: 2 }
                    }
                    Rectangle {
                        id: chip
                        anchors.right: arrow.left; anchors.rightMargin: 6; anchors.verticalCenter: parent.verticalCenter
                        height: 22; width: chipText.implicitWidth + 14; radius: 11
                        color: Brand.withOpacity(checkCard.tint, 0.16)
                        AppText { id: chipText; anchors.centerIn: parent; text: checkCard.modelData.status; color: checkCard.tint; font.pixelSize: TextSize.caption; font.weight: Font.DemiBold }
                    }
                    AppIcon { id: arrow; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/arrow_right.svg"; size: 16; color: Brand.muted }
                }
            }
        }

        AppText { text: root.s.recommendationsTitle || ""; color: Brand.muted; font.pixelSize: TextSize.small; font.weight: Font.Bold; font.letterSpacing: Brand.trackText(text, 1.2) }
        Repeater {
            model: root.s.recommendations || []
            delegate: GlassCard {
                id: rec
                required property scannerSecurityAdvice modelData
                width: column.width
                padding: 14
                Row {
                    width: parent.width
                    spacing: 12
                    ScannerTile { icon: rec.modelData.icon; tint: Brand.tone(Brand.dark, rec.modelData.role) }
                    Column {
                        width: parent.width - 48
                        AppText { width: parent.width; text: rec.modelData.title; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; wrapMode: Text.WordWrap }
                        AppText { width: parent.width; text: rec.modelData.description; color: Brand.muted; font.pixelSize: TextSize.small; wrapMode: Text.WordWrap }
                    }
                }
            }
        }
    }
}
