pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Ledger

// The wallet screen's staking page. StakingPageController decides every value and action;
// the page lays out the summary, the stakes, the tiers and the how-it-works card.
Flickable {
    id: root
    objectName: "stakingPage"
    property StakingPageController controller: null
    property real topInset: 0
    property real bottomInset: 0
    property color ink: Brand.text
    property bool refreshing: false
    readonly property bool ready: controller !== null
    readonly property color muted: Brand.withOpacity(ink, 0.6)
    signal refreshRequested()
    signal tierTapped(int index)
    signal unstakeTapped(string stakeId)
    contentHeight: pageColumn.implicitHeight + 82 + topInset + bottomInset + 100
    boundsBehavior: Flickable.DragAndOvershootBounds
    clip: true
    onDragEnded: if (contentY < -70) root.refreshRequested()

    component Badge: GlassPill {
        objectName: "stakingSectionCount"
        size: "small"
        width: Math.max(24, implicitWidth)
        horizontalPadding: 7
        tight: true
        tint: root.ready ? root.controller.green : Brand.lime
        fillOpacity: 0.18
        font.pixelSize: TextSize.small
        font.weight: Font.Bold
    }
    component SectionHeader: Row {
        id: header
        property string title
        property string count
        spacing: 8
        height: 28
        AppText { anchors.verticalCenter: parent.verticalCenter; text: header.title; color: root.ink; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold; elide: Text.ElideRight; maximumLineCount: 1 }
        Badge { anchors.verticalCenter: parent.verticalCenter; text: header.count }
    }
    component Tag: Row {
        id: tag
        property string label
        property string icon
        property color tone
        spacing: 4
        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 14; source: tag.icon; color: tag.tone }
        AppText { anchors.verticalCenter: parent.verticalCenter; text: tag.label; color: tag.tone; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
    }
    component TierTile: Rectangle {
        id: tile
        property var row
        property string icon
        width: 44; height: 44; radius: 13
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: tile.row.start }
            GradientStop { position: 1; color: tile.row.end }
        }
        AppIcon { anchors.centerIn: parent; size: 22; source: tile.icon; color: tile.row.glyph }
    }
    component ActionChip: Rectangle {
        id: chip
        property string label
        property color tone
        property bool filled: false
        property bool busy: false
        signal tapped()
        width: chipText.implicitWidth + 24; height: 32; radius: 16
        color: filled ? tone : Brand.withOpacity(tone, 0.14)
        border.color: filled ? "transparent" : Brand.withOpacity(tone, 0.5)
        opacity: enabled ? 1 : 0.5
        AppText { id: chipText; lineHeight: 1; anchors.centerIn: parent; visible: !chip.busy; text: chip.label; color: chip.filled ? Brand.onLime : chip.tone; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
        GlassSpinner { anchors.centerIn: parent; visible: chip.busy; width: 16; height: 16; stroke: 2; color: Brand.onLime }
        MouseArea { anchors.fill: parent; enabled: chip.enabled && !chip.busy; onClicked: chip.tapped() }
    }

    GlassSpinner {
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.topInset + 82 - 40
        visible: root.refreshing
        color: Brand.lime
    }

    Column {
        id: loading
        objectName: "stakingLoading"
        x: 20
        y: 82 + root.topInset
        width: root.width - 40
        spacing: 14
        visible: root.ready && root.controller.showLoading
        Rectangle { width: parent.width; height: 150; radius: 24; color: Brand.withOpacity(root.ink, 0.06) }
        Repeater { model: 3; delegate: Rectangle { width: loading.width; height: 96; radius: 20; color: Brand.withOpacity(root.ink, 0.06) } }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            GlassSpinner { width: 18; height: 18; stroke: 2; color: Brand.lime }
            AppText { text: L10n.loadingPlans; color: root.muted; font.pixelSize: TextSize.footnote }
        }
    }

    Column {
        id: pageColumn
        x: 20
        y: 82 + root.topInset
        width: root.width - 40
        spacing: 14
        visible: root.ready && !root.controller.showLoading

        GlassCard {
            objectName: "stakingSummary"
            width: parent.width
            radius: 24
            padding: 18
            height: summary.implicitHeight + 36
            Column {
                id: summary
                width: parent.width
                spacing: 12
                Item {
                    width: parent.width
                    height: totals.implicitHeight
                    Column {
                        id: totals
                        anchors.left: parent.left
                        width: parent.width - (claimAll.visible ? claimAll.width + 12 : 0)
                        spacing: 4
                        AppText { text: L10n.totalStakedLabel; color: root.muted; font.pixelSize: TextSize.footnote }
                        AppText { objectName: "stakingTotal"; width: parent.width; text: root.ready ? root.controller.totalStaked : ""; color: root.ink; font.pixelSize: TextSize.displayMedium; font.weight: Font.Bold; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 14 }
                        AppText { objectName: "stakingVpnTime"; visible: text.length > 0; text: root.ready ? root.controller.vpnTimeLine : ""; color: root.ready ? root.controller.green : Brand.lime; font.pixelSize: TextSize.footnote }
                    }
                    ActionChip {
                        id: claimAll
                        objectName: "stakingClaimAll"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.ready && root.controller.claimAllLabel !== ""
                        label: root.ready ? root.controller.claimAllLabel : ""
                        tone: root.ready ? root.controller.green : Brand.lime
                        filled: true
                        height: 40
                        busy: root.ready && root.controller.claiming
                        onTapped: root.controller.claimAll()
                    }
                }
                Rectangle {
                    visible: root.ready && root.controller.hasStakes
                    width: parent.width
                    height: 64
                    radius: 16
                    color: "transparent"
                    border.color: Brand.withOpacity(root.ink, 0.12)
                    Row {
                        anchors.fill: parent
                        Repeater {
                            model: root.ready ? [
                                { value: root.controller.stakeCount, label: L10n.activeStakesLabel },
                                { value: root.controller.readyCount, label: L10n.readyToClaimLabel }
                            ] : []
                            delegate: Column {
                                id: stat
                                required property var modelData
                                width: parent.width / 2
                                anchors.verticalCenter: parent.verticalCenter
                                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: stat.modelData.value; color: root.ink; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
                                AppText { width: parent.width - 16; anchors.horizontalCenter: parent.horizontalCenter; horizontalAlignment: Text.AlignHCenter; text: stat.modelData.label; color: root.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight; maximumLineCount: 1 }
                            }
                        }
                    }
                    Rectangle { anchors.centerIn: parent; width: 1; height: 36; color: Brand.withOpacity(root.ink, 0.12) }
                }
                Rectangle {
                    objectName: "stakingHint"
                    visible: root.ready && !root.controller.hasStakes
                    width: parent.width
                    height: hintRow.implicitHeight + 24
                    radius: 14
                    color: Brand.withOpacity(root.ready ? root.controller.green : Brand.lime, 0.12)
                    Row {
                        id: hintRow
                        x: 14; y: 12
                        width: parent.width - 28
                        spacing: 10
                        AppIcon { size: 18; source: "assets/icons/lightbulb.svg"; color: root.ready ? root.controller.green : Brand.lime }
                        AppText { width: parent.width - 28; text: L10n.stakeBrelmToEarnRewards; color: root.ink; font.pixelSize: TextSize.footnote; wrapMode: Text.Wrap }
                    }
                }
            }
        }

        Row {
            width: parent.width
            spacing: 8
            AppIcon { size: 16; source: "assets/icons/info_circle.svg"; color: root.muted }
            AppText { width: parent.width - 24; text: L10n.stakingRewardsAreServiceCredits; color: root.muted; font.pixelSize: TextSize.small; wrapMode: Text.Wrap }
        }

        SectionHeader { visible: root.ready && root.controller.hasStakes; title: L10n.yourStakesLabel; count: root.ready ? String(root.controller.stakeTotal) : "" }
        Repeater {
            model: root.ready ? root.controller.stakes : []
            delegate: GlassCard {
                id: stakeCard
                required property var modelData
                required property int index
                objectName: "stakeCard" + index
                width: pageColumn.width
                radius: 20
                padding: 16
                height: stakeColumn.implicitHeight + 32
                borderColor: modelData.border
                Column {
                    id: stakeColumn
                    width: parent.width
                    spacing: 10
                    Item {
                        width: parent.width
                        height: 44
                        TierTile { id: stakeTile; anchors.left: parent.left; row: stakeCard.modelData; icon: "assets/icons/crown.svg" }
                        Column {
                            anchors.left: stakeTile.right; anchors.leftMargin: 12
                            anchors.right: stakeAction.left; anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            AppText { width: parent.width; text: stakeCard.modelData.name; color: root.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; elide: Text.ElideRight; maximumLineCount: 1 }
                            AppText { width: parent.width; text: stakeCard.modelData.amount; color: stakeCard.modelData.ink; font.pixelSize: TextSize.body; font.weight: Font.Bold; elide: Text.ElideRight }
                        }
                        Item {
                            id: stakeAction
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: children[0].visible ? children[0].width : (children[1].visible ? children[1].width : children[2].width)
                            height: 32
                            ActionChip {
                                objectName: "stakeClaim" + stakeCard.index
                                visible: stakeCard.modelData.action === "claim"
                                label: L10n.claimLabel
                                tone: root.controller.green
                                filled: true
                                busy: root.controller.claiming
                                onTapped: root.controller.claim(stakeCard.index)
                            }
                            ActionChip {
                                objectName: "stakeUnstake" + stakeCard.index
                                visible: stakeCard.modelData.action === "unstake"
                                enabled: !root.controller.staking
                                label: L10n.unstakeAnytime
                                tone: Brand.brandPink
                                onTapped: root.unstakeTapped(stakeCard.modelData.id)
                            }
                            GlassPill {
                                objectName: "stakeLocked" + stakeCard.index
                                visible: stakeCard.modelData.action === "locked"
                                size: "chip"
                                horizontalPadding: 10
                                spacing: 4
                                tight: true
                                tint: root.muted
                                fillColor: Brand.withOpacity(root.ink, 0.08)
                                outlineOpacity: 0
                                icon: "assets/icons/lock.svg"
                                iconSize: 14
                                text: stakeCard.modelData.lockedText
                            }
                        }
                    }
                    Item {
                        width: parent.width
                        height: 18
                        AppText { objectName: "stakeStatus" + stakeCard.index; anchors.left: parent.left; text: stakeCard.modelData.status; color: root.muted; font.pixelSize: TextSize.small }
                        AppText { anchors.right: parent.right; text: stakeCard.modelData.progressText; color: stakeCard.modelData.ink; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                    }
                    Rectangle {
                        width: parent.width; height: 5; radius: 3
                        color: Brand.withOpacity(root.ink, 0.1)
                        Rectangle { anchors.left: parent.left; width: parent.width * stakeCard.modelData.progress; height: parent.height; radius: 3; color: stakeCard.modelData.ink }
                    }
                }
            }
        }

        SectionHeader { title: L10n.availablePlansLabel; count: root.ready ? String(root.controller.tierTotal) : "" }
        Repeater {
            model: root.ready ? root.controller.tiers : []
            delegate: GlassCard {
                id: tierCard
                required property var modelData
                required property int index
                objectName: "tierCard" + index
                width: pageColumn.width
                radius: 20
                padding: 16
                height: tierColumn.implicitHeight + 32
                tappable: modelData.stakeable
                borderColor: modelData.popular ? modelData.popularBorder : Brand.glassBorder
                onTapped: root.tierTapped(tierCard.index)
                Column {
                    id: tierColumn
                    width: parent.width
                    spacing: 10
                    Item {
                        width: parent.width
                        height: 44
                        TierTile { id: tierTile; anchors.left: parent.left; row: tierCard.modelData; icon: tierCard.modelData.icon }
                        Row {
                            anchors.left: tierTile.right; anchors.leftMargin: 12
                            anchors.right: trailing.left; anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            AppText { id: tierName; width: Math.min(implicitWidth, parent.width - (popular.visible ? popular.width + 8 : 0)); text: tierCard.modelData.name; color: root.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold; elide: Text.ElideRight; maximumLineCount: 1 }
                            GlassPill {
                                id: popular
                                objectName: "tierPopular" + tierCard.index
                                visible: tierCard.modelData.popular
                                anchors.verticalCenter: parent.verticalCenter
                                size: "small"
                                height: 20; radius: 6
                                horizontalPadding: 6
                                tight: true
                                fillColor: Brand.danger
                                textColor: Brand.onPink
                                text: L10n.popularLabel
                                font.pixelSize: TextSize.tiny
                                font.weight: Font.Bold
                            }
                        }
                        AppIcon {
                            id: trailing
                            objectName: "tierTrailing" + tierCard.index
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            size: 20
                            source: tierCard.modelData.stakeable ? "assets/icons/chevron_right.svg" : "assets/icons/lock.svg"
                            color: tierCard.modelData.stakeable ? tierCard.modelData.ink : Brand.withOpacity(root.ink, 0.35)
                        }
                    }
                    Flow {
                        width: parent.width
                        spacing: 12
                        Tag { label: tierCard.modelData.minimum; icon: "assets/icons/wallet_money.svg"; tone: tierCard.modelData.ink }
                        Tag { label: tierCard.modelData.lock; icon: "assets/icons/lock.svg"; tone: root.controller.pink }
                        GlassPill {
                            size: "small"
                            tight: true
                            tint: root.controller.green
                            fillOpacity: 0.15
                            text: tierCard.modelData.apy
                            font.pixelSize: TextSize.small
                            font.weight: Font.Bold
                        }
                    }
                }
            }
        }
        GlassCard {
            objectName: "stakingNoTiers"
            visible: root.ready && root.controller.tierTotal === 0
            width: parent.width
            radius: 20
            padding: 24
            height: noTiers.implicitHeight + 48
            Column {
                id: noTiers
                width: parent.width
                spacing: 10
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 56; height: 56; radius: 28
                    color: Brand.withOpacity(root.ink, 0.08)
                    AppIcon { anchors.centerIn: parent; size: 26; source: "assets/icons/database.svg"; color: root.muted }
                }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noStakingTiersAvailable; color: root.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.stakingTiersComingSoon; color: root.muted; font.pixelSize: TextSize.footnote; wrapMode: Text.Wrap }
            }
        }

        GlassCard {
            objectName: "stakingHowItWorks"
            width: parent.width
            radius: 20
            padding: 16
            height: how.implicitHeight + 32
            Column {
                id: how
                width: parent.width
                spacing: 12
                Item {
                    width: parent.width
                    height: 28
                    Row {
                        spacing: 10
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 20; source: "assets/icons/lightbulb.svg"; color: root.ready ? root.controller.green : Brand.lime }
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.howStakingWorks; color: root.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                    }
                    AppIcon {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        size: 20
                        source: "assets/icons/chevron_down.svg"
                        color: root.muted
                        rotation: root.ready && root.controller.howItWorksExpanded ? 180 : 0
                        Behavior on rotation { NumberAnimation { duration: 200 } }
                    }
                    MouseArea { objectName: "stakingHowToggle"; anchors.fill: parent; onClicked: root.controller.toggleHowItWorks() }
                }
                Column {
                    id: steps
                    objectName: "stakingSteps"
                    width: parent.width
                    spacing: 10
                    visible: opacity > 0
                    opacity: root.ready && root.controller.howItWorksExpanded ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                    Repeater {
                        model: [L10n.stakingStep1, L10n.stakingStep2, L10n.stakingStep3, L10n.stakingStep4]
                        delegate: Row {
                            id: step
                            required property string modelData
                            required property int index
                            width: steps.width
                            spacing: 10
                            Rectangle {
                                width: 24; height: 24; radius: 7
                                color: Brand.withOpacity(root.ready ? root.controller.green : Brand.lime, 0.18)
                                AppText { anchors.centerIn: parent; text: RtlHelper.formatNumber(L10n.localeName, step.index + 1); color: root.ready ? root.controller.green : Brand.lime; font.pixelSize: TextSize.small; font.weight: Font.Bold }
                            }
                            AppText { width: parent.width - 34; text: step.modelData; color: root.ink; font.pixelSize: TextSize.footnote; wrapMode: Text.Wrap; maximumLineCount: 3; elide: Text.ElideRight }
                        }
                    }
                }
            }
        }
    }
}
