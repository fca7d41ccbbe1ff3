pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Ledger

// The wallet screen's ad rewards page: streak, today's progress, achievements and all-time
// statistics. AdRewardsPageController reads them from the ads manager and decides every text,
// colour and order; the page only lays them out. It has no control that plays an ad.
GlassRefreshFlickable {
    id: root
    objectName: "adRewardsPage"
    property AdRewardsPageController controller: null
    property real topInset: 0
    property real bottomInset: 0
    readonly property bool ready: controller !== null
    readonly property color ink: ready ? controller.textColor : Brand.text
    readonly property color muted: Brand.withOpacity(ink, 0.6)
    readonly property color green: ready ? controller.green : Brand.lime
    readonly property color pink: ready ? controller.pink : Brand.brandPink
    contentHeight: pageColumn.implicitHeight + 82 + topInset + bottomInset + 100
    clip: true
    accent: Brand.lime
    indicatorY: root.topInset + 82 - 40
    refreshing: ready && controller.refreshing
    onRefreshRequested: if (root.ready) root.controller.refresh()

    component IconTile: Rectangle {
        id: tile
        property string icon
        property color tone
        property real iconSize: 22
        width: 44; height: 44; radius: 13
        color: Brand.withOpacity(tone, 0.15)
        AppIcon { anchors.centerIn: parent; size: tile.iconSize; source: tile.icon; color: tile.tone }
    }
    component Pill: GlassPill {
        size: "tag"
        tight: true
        fillOpacity: 0.15
        outlineOpacity: 0
        font.pixelSize: TextSize.footnote
        font.weight: Font.Bold
    }
    component Bar: Rectangle {
        id: bar
        property real fill: 0
        property color tone
        property bool glow: false
        height: 8; radius: height / 2
        color: Brand.withOpacity(root.ink, 0.08)
        Rectangle {
            visible: bar.glow && bar.fill > 0
            x: -2; y: -2
            width: bar.width * bar.fill + 4; height: bar.height + 4; radius: height / 2
            color: Brand.withOpacity(bar.tone, 0.25)
        }
        Rectangle {
            width: bar.width * bar.fill; height: bar.height; radius: bar.radius
            color: bar.tone
        }
    }

    Column {
        id: pageColumn
        x: 20
        y: 82 + root.topInset
        width: root.width - 40
        spacing: 16

        // The streak banner, only while a streak runs.
        Rectangle {
            id: streakBanner
            objectName: "rewardsStreakBanner"
            readonly property var streak: root.ready ? root.controller.streak : ({ show: false })
            visible: streak.show
            width: parent.width
            height: visible ? 76 : 0
            radius: 22
            color: root.ready ? Brand.withOpacity(root.controller.brandPink, Brand.dark ? 20 / 255 : 12 / 255) : "transparent"
            border.color: root.ready ? Brand.withOpacity(root.controller.brandPink, Brand.dark ? 50 / 255 : 30 / 255) : "transparent"
            Rectangle {
                id: fireTile
                // Anchored, not placed: a right-to-left layout mirrors it to the reading edge.
                anchors.left: parent.left; anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 44; height: 44; radius: 13
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Brand.withOpacity(root.pink, 0.30) }
                    GradientStop { position: 1; color: Brand.withOpacity(root.pink, 0.12) }
                }
                AppIcon { anchors.centerIn: parent; size: 24; source: "assets/icons/fire.svg"; color: root.pink }
            }
            Column {
                anchors.left: fireTile.right; anchors.leftMargin: 12
                anchors.right: bestColumn.left; anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                Row {
                    width: parent.width
                    spacing: 8
                    AppText {
                        id: streakTitle
                        objectName: "rewardsStreakTitle"
                        width: Math.min(implicitWidth, parent.width - (bonusBadge.visible ? bonusBadge.width + 8 : 0))
                        text: streakBanner.streak.title || ""
                        color: root.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold
                    }
                    Pill {
                        id: bonusBadge
                        objectName: "rewardsStreakBonus"
                        anchors.verticalCenter: streakTitle.verticalCenter
                        visible: streakBanner.streak.hasBonus === true
                        height: 22
                        text: streakBanner.streak.badge || ""
                        tint: root.pink
                    }
                }
                AppText {
                    objectName: "rewardsStreakSubtitle"
                    width: parent.width
                    text: streakBanner.streak.subtitle || ""
                    color: root.muted; font.pixelSize: TextSize.small
                }
            }
            Column {
                id: bestColumn
                anchors.right: parent.right; anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                AppText { objectName: "rewardsStreakBest"; anchors.horizontalCenter: parent.horizontalCenter; text: streakBanner.streak.best || ""; color: root.pink; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: streakBanner.streak.bestLabel || ""; color: root.muted; font.pixelSize: TextSize.caption }
            }
        }

        // Today's progress against the daily limit.
        GlassCard {
            id: todayCard
            objectName: "rewardsTodayCard"
            readonly property var today: root.ready ? root.controller.today : ({})
            width: parent.width
            radius: 24
            padding: 18
            height: todayColumn.implicitHeight + 36
            Column {
                id: todayColumn
                width: parent.width
                spacing: 14
                Item {
                    width: parent.width
                    height: 44
                    IconTile { id: playTile; anchors.left: parent.left; icon: "assets/icons/play_circle.svg"; tone: root.green }
                    Column {
                        anchors.left: playTile.right; anchors.leftMargin: 12
                        anchors.right: earnedPill.left; anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        AppText { width: parent.width; text: L10n.todaysProgress; color: root.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
                        AppText { width: parent.width; text: L10n.watchAdsToEarnVpnTime; color: root.muted; font.pixelSize: TextSize.small }
                    }
                    Pill {
                        id: earnedPill
                        objectName: "rewardsTodayEarned"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: (todayCard.today.earned || "") + " " + (todayCard.today.minLabel || "")
                        tint: root.green
                    }
                }
                Item {
                    width: parent.width
                    height: watchedLine.implicitHeight
                    AppText {
                        id: watchedLine
                        objectName: "rewardsTodayWatched"
                        anchors.left: parent.left
                        width: parent.width - percentText.implicitWidth - 12
                        text: todayCard.today.watchedLine || ""
                        color: root.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold
                    }
                    AppText {
                        id: percentText
                        objectName: "rewardsTodayPercent"
                        anchors.right: parent.right
                        text: todayCard.today.percent || ""
                        color: root.green; font.pixelSize: TextSize.body; font.weight: Font.Bold
                    }
                }
                Bar { objectName: "rewardsTodayBar"; width: parent.width; fill: todayCard.today.progress || 0; tone: root.green; glow: true }
                Row {
                    objectName: "rewardsTodayHint"
                    visible: todayCard.today.showHint === true
                    width: parent.width
                    spacing: 8
                    AppIcon { size: 16; source: "assets/icons/clock_circle.svg"; color: root.muted }
                    AppText { objectName: "rewardsTodayHintText"; width: parent.width - 24; text: todayCard.today.hint || ""; color: root.muted; font.pixelSize: TextSize.small }
                }
            }
        }

        // The achievements with their category filter.
        Column {
            id: achievementsSection
            width: parent.width
            spacing: 12
            Item {
                width: parent.width
                height: 32
                AppIcon { id: cup; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; size: 22; source: "assets/icons/cup_star.svg"; color: root.pink }
                AppText {
                    anchors.left: cup.right; anchors.leftMargin: 8
                    anchors.right: summaryChip.left; anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.achievements
                    color: root.ink; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold
                }
                Rectangle {
                    id: summaryChip
                    objectName: "rewardsAchievementSummary"
                    readonly property var summary: root.ready ? root.controller.summary : ({ text: "", progress: 0 })
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: summaryRow.implicitWidth + 20; height: 30; radius: 15
                    color: Brand.withOpacity(root.pink, 0.12)
                    Row {
                        id: summaryRow
                        anchors.centerIn: parent
                        spacing: 6
                        Canvas {
                            id: ring
                            objectName: "rewardsSummaryRing"
                            property real fill: summaryChip.summary.progress || 0
                            property color tone: root.pink
                            anchors.verticalCenter: parent.verticalCenter
                            width: 16; height: 16
                            onFillChanged: requestPaint()
                            onToneChanged: requestPaint()
                            onPaint: {
                                const ctx = getContext("2d");
                                ctx.reset();
                                const r = width / 2 - 1.5;
                                ctx.lineWidth = 3;
                                ctx.strokeStyle = Brand.withOpacity(ring.tone, 0.2);
                                ctx.beginPath();
                                ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI);
                                ctx.stroke();
                                if (ring.fill <= 0) return;
                                ctx.strokeStyle = ring.tone;
                                ctx.beginPath();
                                ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * Math.min(1, ring.fill));
                                ctx.stroke();
                            }
                        }
                        AppText { lineHeight: 1; objectName: "rewardsSummaryText"; anchors.verticalCenter: parent.verticalCenter; text: summaryChip.summary.text || ""; color: root.pink; font.pixelSize: TextSize.footnote; font.weight: Font.Bold }
                    }
                }
            }

            Flickable {
                objectName: "rewardsCategoryFilter"
                width: parent.width
                height: 38
                contentWidth: chips.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Row {
                    id: chips
                    spacing: 8
                    Repeater {
                        model: root.ready ? root.controller.categories : []
                        delegate: Rectangle {
                            id: chip
                            required property var modelData
                            objectName: "rewardsCategory_" + modelData.key
                            readonly property bool selected: modelData.selected
                            width: chipRow.implicitWidth + 28; height: 36; radius: 18
                            color: selected ? Brand.withOpacity(root.green, 0.15) : Brand.withOpacity(root.ink, 0.05)
                            border.color: selected ? root.green : Brand.withOpacity(root.ink, 0.10)
                            Behavior on color { ColorAnimation { duration: 200 } }
                            Behavior on border.color { ColorAnimation { duration: 200 } }
                            Row {
                                id: chipRow
                                anchors.centerIn: parent
                                spacing: 6
                                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; source: chip.modelData.icon; color: chip.selected ? root.green : root.muted }
                                AppText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: chip.modelData.label
                                    color: chip.selected ? root.green : root.muted
                                    font.pixelSize: TextSize.footnote; font.weight: chip.selected ? Font.Bold : Font.Medium
                                }
                            }
                            MouseArea { anchors.fill: parent; onClicked: root.controller.selectCategory(chip.modelData.key) }
                        }
                    }
                }
            }

            Item {
                objectName: "rewardsAchievementsLoading"
                visible: root.ready && root.controller.achievementsLoading
                width: parent.width
                height: visible ? 80 : 0
                GlassSpinner { anchors.centerIn: parent; width: 26; height: 26; color: root.green }
            }

            GlassCard {
                objectName: "rewardsNoAchievements"
                visible: root.ready && !root.controller.achievementsLoading && root.controller.achievements.length === 0
                width: parent.width
                radius: 20
                padding: 24
                height: visible ? emptyColumn.implicitHeight + 48 : 0
                Column {
                    id: emptyColumn
                    width: parent.width
                    spacing: 8
                    AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 36; source: "assets/icons/trophy.svg"; color: root.muted }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.noAchievementsYet; color: root.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.watchAdsToUnlockAchievements; color: root.muted; font.pixelSize: TextSize.small }
                }
            }

            Repeater {
                model: root.ready && !root.controller.achievementsLoading ? root.controller.achievements : []
                delegate: GlassCard {
                    id: tile
                    required property var modelData
                    required property int index
                    objectName: "rewardsAchievement" + index
                    width: achievementsSection.width
                    radius: 18
                    padding: 14
                    // A locked one's progress line is a third line: Persian's taller lines need more.
                    height: Math.max(72, tileText.implicitHeight + 2 * padding)
                    Rectangle {
                        visible: tile.modelData.unlocked
                        x: -14; y: -14
                        width: tile.width; height: tile.height; radius: tile.radius
                        color: tile.modelData.fill
                        border.color: tile.modelData.border
                    }
                    Rectangle {
                        id: badge
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: 44; height: 44; radius: 12
                        color: tile.modelData.tileColor
                        AppIcon { anchors.centerIn: parent; size: 22; source: tile.modelData.icon; color: tile.modelData.iconColor }
                    }
                    Column {
                        id: tileText
                        anchors.left: badge.right; anchors.leftMargin: 12
                        anchors.right: rewardPill.left; anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        Row {
                            width: parent.width
                            spacing: 6
                            AppText {
                                id: tileName
                                objectName: "rewardsAchievementName" + tile.index
                                width: Math.min(implicitWidth, parent.width - (check.visible ? 22 : 0))
                                text: tile.modelData.name
                                color: root.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold
                            }
                            AppIcon { id: check; anchors.verticalCenter: tileName.verticalCenter; visible: tile.modelData.unlocked; size: 16; source: "assets/icons/check_circle.svg"; color: root.green }
                        }
                        AppText { width: parent.width; text: tile.modelData.description; color: root.muted; font.pixelSize: TextSize.small }
                        Row {
                            visible: !tile.modelData.unlocked
                            width: parent.width
                            spacing: 8
                            Bar {
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - progressText.implicitWidth - 8
                                height: 4
                                fill: tile.modelData.progress
                                tone: root.green
                            }
                            AppText { id: progressText; objectName: "rewardsAchievementProgress" + tile.index; text: tile.modelData.progressText; color: root.muted; font.pixelSize: TextSize.caption }
                        }
                    }
                    Pill {
                        id: rewardPill
                        objectName: "rewardsAchievementReward" + tile.index
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: tile.modelData.reward
                        tint: root.green
                    }
                }
            }
        }

        // All-time statistics, two rows of two.
        GlassCard {
            objectName: "rewardsStats"
            width: parent.width
            radius: 24
            padding: 18
            height: statsColumn.implicitHeight + 36
            Column {
                id: statsColumn
                width: parent.width
                spacing: 14
                Row {
                    spacing: 8
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 20; source: "assets/icons/chart.svg"; color: root.ink }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.allTimeStats; color: root.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
                }
                Grid {
                    id: statsGrid
                    width: parent.width
                    columns: 2
                    rowSpacing: 14
                    columnSpacing: 12
                    Repeater {
                        model: root.ready ? root.controller.stats : []
                        delegate: Item {
                            id: stat
                            required property var modelData
                            required property int index
                            width: (statsGrid.width - statsGrid.columnSpacing) / 2
                            height: 44
                            IconTile { id: statTile; anchors.left: parent.left; icon: stat.modelData.icon; tone: stat.modelData.color; iconSize: 20 }
                            Column {
                                anchors.left: statTile.right; anchors.leftMargin: 10
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                AppText { objectName: "rewardsStatValue" + stat.index; width: parent.width; text: stat.modelData.value; tooltipMessage: stat.modelData.tooltip; color: root.ink; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold }
                                AppText { objectName: "rewardsStatLabel" + stat.index; width: parent.width; text: stat.modelData.label; color: root.muted; font.pixelSize: TextSize.caption }
                            }
                        }
                    }
                }
            }
        }
    }
}
