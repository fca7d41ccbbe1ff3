pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Referral

// The invite page: the code with its copy and share actions, the region's banner, three
// figures, the payout card, the milestones, the steps and the calculator; or the region's
// restriction alone, or the first load's spinner.
Item {
    id: root
    objectName: "referralOverviewTab"
    property ReferralScreenController controller: null
    property real topInset: 0
    property real bottomInset: 0
    property Item topBar: null
    property Item bottomBar: null
    readonly property var page: controller ? controller.overview : ({})
    readonly property var hero: page.hero || ({})
    readonly property var payout: page.payout || ({})

    GlassSpinner {
        objectName: "referralOverviewLoading"
        visible: root.page.body === "loading"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.topInset
        width: 32; height: 32
        color: Brand.navActive
    }

    Column {
        objectName: "referralRestricted"
        visible: root.page.body === "restricted"
        x: 40
        width: root.width - 80
        y: root.topInset + Math.max(0, (root.height - root.topInset - 100 - height) / 2)
        spacing: 14
        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/map_point.svg"; size: 64; color: Brand.withOpacity(Brand.brandPink, 0.7) }
        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.referralNotAvailable; color: Brand.ink; font.pixelSize: TextSize.headline; font.weight: Font.Bold; maximumLineCount: 4 }
        AppText { objectName: "referralRestrictedBody"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: root.page.restrictedBody || ""; color: Brand.withOpacity(Brand.ink, 0.7); font.pixelSize: TextSize.body; maximumLineCount: 4 }
    }

    ReferralTabPage {
        objectName: "referralOverviewPage"
        anchors.fill: parent
        visible: root.page.body === "content"
        topInset: root.topInset
        bottomInset: root.bottomInset
        topBar: root.topBar
        bottomBar: root.bottomBar
        onReloadAsked: root.controller.refresh()

        // The hero: emblem, headline, code, actions.
        GlassCard {
            objectName: "referralHero"
            width: parent.width
            radius: 20
            padding: 24
            Column {
                width: parent.width
                spacing: 14
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 120; height: 120
                    Rectangle { anchors.fill: parent; radius: 60; color: "transparent"; border.width: 3; border.color: Brand.withOpacity(Brand.lime, 0.55) }
                    Rectangle { anchors.fill: parent; anchors.margins: 8; radius: 52; color: "transparent"; border.width: 2; border.color: Brand.withOpacity(Brand.brandPink, 0.5) }
                    Rectangle {
                        anchors.centerIn: parent
                        width: 80; height: 80; radius: 40
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: Brand.lime }
                            GradientStop { position: 1; color: Brand.brandPink }
                        }
                        AppIcon { anchors.centerIn: parent; source: "assets/icons/gift.svg"; size: 36; color: "white" }
                    }
                }
                AppText { objectName: "referralHeadline"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: root.hero.headline || ""; color: Brand.ink; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold; maximumLineCount: 4 }
                AppText { objectName: "referralSubtitle"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: root.hero.subtitle || ""; color: Brand.subtle; font.pixelSize: TextSize.body; maximumLineCount: 4 }
                Rectangle {
                    width: parent.width
                    height: 64
                    radius: 12
                    color: Brand.glassFill
                    border.color: Brand.glassBorder
                    Row {
                        anchors.centerIn: parent
                        spacing: 12
                        // A code is Latin letters and digits whatever the language.
                        LayoutMirroring.enabled: false
                        AppText { objectName: "referralCode"; anchors.verticalCenter: parent.verticalCenter; text: root.hero.code || ""; color: Brand.ink; font.family: "monospace"; font.pixelSize: TextSize.displayMedium; font.weight: Font.Bold; font.letterSpacing: Brand.track(4) }
                        AppIcon {
                            objectName: "referralCopyCode"
                            anchors.verticalCenter: parent.verticalCenter
                            source: "assets/icons/copy.svg"; size: 24; color: Brand.navActive
                            MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.controller.copyCode() }
                        }
                    }
                }
                Row {
                    width: parent.width
                    spacing: 12
                    GlassOutlineButton {
                        objectName: "referralCopyLink"
                        width: (parent.width - 12) / 2
                        height: 48
                        label: L10n.copyLink
                        iconAsset: "assets/icons/link.svg"
                        tint: Brand.glassBorder
                        contentColor: Brand.ink
                        onClicked: root.controller.copyLink()
                    }
                    GlassButton {
                        objectName: "referralShare"
                        width: (parent.width - 12) / 2
                        height: 48
                        label: L10n.shareNow
                        labelInset: 12
                        labelLines: 2
                        onClicked: root.controller.share()
                    }
                }
                GlassPill {
                    objectName: "referralInvited"
                    visible: text.length > 0
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: "chip"
                    tight: true
                    fillOpacity: 0.15
                    outlineOpacity: 0
                    icon: "assets/icons/users_group.svg"
                    iconSize: 16
                    text: root.hero.invited || ""
                    font.pixelSize: TextSize.footnote
                    font.weight: Font.DemiBold
                }
            }
        }

        GlassCard {
            objectName: "referralGeoWarning"
            visible: (root.page.geoWarning || "").length > 0
            width: parent.width
            radius: 12
            padding: 16
            fillColor: Brand.withOpacity(Brand.brandPink, 0.1)
            borderColor: Brand.withOpacity(Brand.brandPink, 0.3)
            Row {
                width: parent.width
                spacing: 10
                AppIcon { source: "assets/icons/info_circle.svg"; size: 20; color: Brand.brandPink }
                AppText { width: parent.width - 30; text: root.page.geoWarning || ""; color: Brand.ink; font.pixelSize: TextSize.footnote; maximumLineCount: 4 }
            }
        }

        Row {
            objectName: "referralQuickStats"
            width: parent.width
            spacing: 10
            Repeater {
                model: root.page.quickStats || []
                delegate: GlassCard {
                    id: stat
                    required property var modelData
                    required property int index
                    objectName: "referralStat" + index
                    width: (root.width - 40 - 20) / 3
                    radius: 12
                    padding: 12
                    Column {
                        width: parent.width
                        spacing: 6
                        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: stat.modelData.icon; size: 24; color: Brand.tone(Brand.dark, stat.modelData.role, Brand.subtle) }
                        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: stat.modelData.value; color: Brand.ink; font.pixelSize: TextSize.headline; font.weight: Font.Bold; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 10 }
                        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: stat.modelData.label; color: Brand.subtle; font.pixelSize: TextSize.caption; elide: Text.ElideRight }
                    }
                }
            }
        }

        // The payout card.
        GlassCard {
            objectName: "referralPayoutCard"
            width: parent.width
            radius: 20
            padding: 20
            Column {
                width: parent.width
                spacing: 14
                Row {
                    spacing: 12
                    Rectangle {
                        width: 44; height: 44; radius: 12
                        color: Brand.withOpacity(Brand.navActive, 0.15)
                        AppIcon { anchors.centerIn: parent; source: "assets/icons/wallet.svg"; size: 22; color: Brand.navActive }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { text: L10n.referralAvailableBalance; color: Brand.withOpacity(Brand.ink, 0.7); font.pixelSize: TextSize.small }
                        Row {
                            spacing: 6
                            AppText { id: availableText; objectName: "referralAvailable"; text: root.payout.available || ""; color: Brand.ink; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold }
                            AppText { anchors.baseline: availableText.baseline; text: L10n.brelmCurrency; color: Brand.mutedStrong; font.pixelSize: TextSize.small }
                        }
                    }
                }
                Row {
                    width: parent.width
                    spacing: 12
                    Repeater {
                        model: [
                            { name: "referralTotalEarned", label: L10n.referralTotalEarned, value: root.payout.total || "", icon: "assets/icons/check_circle.svg", role: "lime" },
                            { name: "referralPendingEarned", label: L10n.referralPending, value: root.payout.pending || "", icon: "assets/icons/history.svg", role: "pink" }
                        ]
                        delegate: GlassCard {
                            id: earned
                            required property var modelData
                            objectName: modelData.name
                            width: (root.width - 40 - 40 - 12) / 2
                            radius: 12
                            padding: 12
                            borderColor: Brand.withOpacity(Brand.toneFill(Brand.dark, modelData.role, Brand.subtle), 0.2)
                            Row {
                                width: parent.width
                                spacing: 8
                                Rectangle {
                                    width: 32; height: 32; radius: 8
                                    color: Brand.withOpacity(Brand.toneFill(Brand.dark, earned.modelData.role, Brand.subtle), 0.15)
                                    AppIcon { anchors.centerIn: parent; source: earned.modelData.icon; size: 16; color: Brand.tone(Brand.dark, earned.modelData.role, Brand.subtle) }
                                }
                                Column {
                                    width: parent.width - 40
                                    AppText { width: parent.width; text: earned.modelData.label; color: Brand.subtle; font.pixelSize: TextSize.tiny; elide: Text.ElideRight }
                                    AppText { width: parent.width; text: earned.modelData.value; color: Brand.tone(Brand.dark, earned.modelData.role, Brand.subtle); font.pixelSize: TextSize.footnote; font.weight: Font.Bold; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 9 }
                                }
                            }
                        }
                    }
                }
                Rectangle {
                    id: withdraw
                    objectName: "referralWithdraw"
                    width: parent.width
                    height: 48
                    radius: 12
                    readonly property bool enabledButton: root.payout.canWithdraw === true
                    color: enabledButton ? Brand.lime : Brand.glassFill
                    border.width: enabledButton ? 0 : 1
                    border.color: Brand.glassBorder
                    Row {
                        anchors.centerIn: parent
                        spacing: 8
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/wallet.svg"; size: 18; color: withdraw.enabledButton ? Brand.inkOnBright : Brand.subtle }
                        AppText { objectName: "referralWithdrawLabel"; anchors.verticalCenter: parent.verticalCenter; text: root.payout.withdrawLabel || ""; color: withdraw.enabledButton ? Brand.inkOnBright : Brand.subtle; font.pixelSize: TextSize.callout; font.weight: Font.Bold }
                    }
                    MouseArea { anchors.fill: parent; enabled: withdraw.enabledButton; onClicked: root.controller.openPayoutSheet() }
                }
                GlassCard {
                    width: parent.width
                    radius: 10
                    padding: 10
                    Row {
                        width: parent.width
                        spacing: 8
                        AppIcon { source: "assets/icons/info_circle.svg"; size: 14; color: Brand.subtle }
                        AppText { width: parent.width - 22; text: L10n.referralCommissionsInfo; color: Brand.subtle; font.pixelSize: TextSize.caption; maximumLineCount: 4 }
                    }
                }
            }
        }

        ReferralMilestoneCard { width: parent.width; milestone: root.page.milestone || ({}) }
        ReferralHowItWorksCard { width: parent.width; visible: root.page.showHowItWorks === true; steps: root.page.howItWorks || [] }
        ReferralCalculatorCard {
            width: parent.width
            visible: root.page.calculator !== undefined && root.page.calculator.visible === true
            calculator: root.page.calculator || ({})
            onMoved: (slider, position) => root.controller.setSlider(slider, position)
        }
    }
}
