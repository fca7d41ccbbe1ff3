import QtQuick
import QtQml.Models
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Ledger

// The main shell's wallet page: six swiping pages under one floating header. It lays out and
// binds only; every decision is WalletScreenController's.
Item {
    id: root
    objectName: "walletScreen"
    property AppShell shell: null
    property bool embedded: false
    property int startPage: 0
    property WalletScreenController controller: shell ? LedgerFeature.createWalletScreen(shell, root, startPage) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    // The rewarded-ads manager the first loads hand the wallet state to; none leaves ads out.
    property var adsManager: null
    property real bottomInset: 0
    // Pages other features build, set where this screen is made; each shows nothing until set.
    // The self-custodial wallet's card on the wallet page, above the service credits:
    property Component onChainWalletCard: null
    // The referral programme's screen, embedded, on its overview, network and leaderboard tabs:
    property Component referralInvitePage: null
    property Component referralNetworkPage: null
    property Component referralLeadersPage: null
    // The shell's page-changed callback and the embedded referral pages' reload.
    signal walletTabChanged(int index)
    signal referralReloadRequested()
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    Binding { target: root.controller; property: "themeDark"; value: Brand.dark; when: root.controller !== null }
    readonly property bool ready: controller !== null

    // The main shell picks a sub-page through this.
    function switchToTab(index, force) { if (root.controller) root.controller.switchToTab(index, force === true); }

    Connections {
        target: root.controller
        function onScrollRequested(index) { pager.scrollTo(index); }
        function onWalletTabChanged(index) { root.walletTabChanged(index); }
        function onReferralReloadRequested() { root.referralReloadRequested(); }
    }
    // The first loads run after the first frame.
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.start(root.adsManager) }

    function openSheet(component, properties) {
        if (root.feedback) return root.feedback.open(component, properties || {}, null);
        return component.createObject(root, properties || {});
    }
    function openGuide() { return openSheet(guideSheet, { guide: root.controller.guide(root.controller.helpGuide) }); }
    function openCreditsInfo() { return openSheet(creditsInfoSheet, { green: root.controller.green }); }
    function openGift() {
        const sheet = openSheet(giftSheet, { green: root.controller.green });
        sheet.controller = root.controller.createGiftSheet(sheet);
        sheet.sent.connect(message => openSheet(giftSentDialog, { message: message, green: root.controller.green }));
        return sheet;
    }
    function snack(message, type) { if (root.feedback) root.feedback.showGlassSnackBar(message, type); }
    function openStakeSheet(index) {
        const sheet = openSheet(stakeSheet, { green: root.controller.green, pink: root.controller.pink });
        sheet.controller = staking.controller.createStakeSheet(index, sheet);
        sheet.staked.connect(message => root.snack(message, "success"));
        return sheet;
    }
    // The dialog keeps the stake's id: a reload while it is open must not move the answer to another stake.
    function confirmUnstake(stakeId) {
        if (!root.feedback) return;
        root.feedback.showGlassConfirmDialog(L10n.unstakeTokensQuestion, staking.controller.unstakeQuestion(stakeId),
                                             "assets/icons/lock_unlocked.svg", L10n.unstake, L10n.cancel,
                                             { isDangerous: true }, yes => { if (yes) staking.controller.unstake(stakeId); });
    }
    // The on-chain wallet card's history action.
    function openHistory() {
        const sheet = openSheet(historySheet, { green: root.controller.green });
        sheet.controller = root.controller.createHistory(sheet);
        sheet.detailsRequested.connect(details => openSheet(detailsSheet, { details: details }));
        return sheet;
    }

    Component { id: guideSheet; WalletGuideSheet {} }
    Component { id: creditsInfoSheet; CreditsInfoSheet {} }
    Component { id: giftSheet; GiftSheet {} }
    Component { id: giftSentDialog; GiftSentDialog {} }
    Component { id: historySheet; TransactionHistorySheet {} }
    Component { id: stakeSheet; StakeSheet {} }
    Component { id: detailsSheet; TransactionDetailsSheet {} }

    Item {
        id: page
        anchors.fill: parent
        Rectangle { anchors.fill: parent; color: Brand.bg }
        GlassGradientBackground { anchors.fill: parent; visible: !Brand.dark }

        ListView {
            id: pager
            objectName: "walletPager"
            anchors.fill: parent
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            boundsBehavior: Flickable.StopAtBounds
            highlightMoveDuration: 300
            currentIndex: root.startPage
            model: ObjectModel {
                GlassPageScroller {
                    id: list
                    objectName: "walletList"
                    width: pager.width
                    height: pager.height
                    topBar: header
                    topInset: 82 + root.topInset
                    bottomInset: root.bottomInset + 100
                    contentHeight: cards.implicitHeight
                    boundsBehavior: Flickable.DragAndOvershootBounds
                    clip: true
                    // Pulled past the top: the screen's refresh.
                    onDragEnded: if (pulled > 70 && root.ready) root.controller.refresh()
                    Column {
                        id: cards
                        x: 20
                        width: list.width - 40
                        spacing: 16
                        ComponentSlot {
                            objectName: "onChainWalletSlot"
                            width: parent.width
                            active: root.onChainWalletCard !== null
                            visible: active
                            sourceComponent: root.onChainWalletCard
                        }
                        ServiceCreditsCard {
                            width: parent.width
                            controller: root.controller
                            onInfoRequested: root.openCreditsInfo()
                            onGiftRequested: root.openGift()
                        }
                    }
                    GlassSpinner {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: root.topInset + 82 - 40
                        visible: root.ready && root.controller.refreshing
                        color: Brand.lime
                    }
                }
                StakingPage {
                    id: staking
                    objectName: "walletPage1"
                    width: pager.width
                    height: pager.height
                    controller: root.ready ? root.controller.createStakingPage(staking) : null
                    topInset: root.topInset
                    bottomInset: root.bottomInset
                    ink: root.ready ? root.controller.textColor : Brand.text
                    refreshing: root.ready && root.controller.refreshing
                    onRefreshRequested: root.controller.refresh()
                    onTierTapped: (index) => root.openStakeSheet(index)
                    onUnstakeTapped: (stakeId) => root.confirmUnstake(stakeId)
                    Binding { target: staking.controller; property: "language"; value: L10n.localeName; when: staking.controller !== null }
                    Binding { target: staking.controller; property: "themeDark"; value: Brand.dark; when: staking.controller !== null }
                    Connections {
                        target: staking.controller
                        function onSnackBarRequested(message, type) { root.snack(message, type); }
                    }
                }
                ComponentSlot { objectName: "walletPage2"; width: pager.width; height: pager.height; fillHeight: true; sourceComponent: root.referralInvitePage }
                ComponentSlot { objectName: "walletPage3"; width: pager.width; height: pager.height; fillHeight: true; sourceComponent: root.referralNetworkPage }
                ComponentSlot { objectName: "walletPage4"; width: pager.width; height: pager.height; fillHeight: true; sourceComponent: root.referralLeadersPage }
                AdRewardsPage {
                    id: rewards
                    objectName: "walletPage5"
                    width: pager.width
                    height: pager.height
                    controller: root.ready ? root.controller.createAdRewardsPage(rewards, root.adsManager) : null
                    topInset: root.topInset
                    bottomInset: root.bottomInset
                    Binding { target: rewards.controller; property: "language"; value: L10n.localeName; when: rewards.controller !== null }
                    Binding { target: rewards.controller; property: "themeDark"; value: Brand.dark; when: rewards.controller !== null }
                }
            }
            clip: true
            // Every page stays made: each keeps its scroll place.
            cacheBuffer: width * 6
            function scrollTo(index) { currentIndex = index; }
            onCurrentIndexChanged: if (root.ready && !moving) root.controller.pageSwiped(currentIndex)
            onMovementEnded: if (root.ready) root.controller.pageSwiped(currentIndex)
        }
    }

    // The floating header: home, then the page's icon and title with its help and refresh.
    Row {
        id: header
        objectName: "walletHeader"
        x: 20
        y: root.topInset + 12
        width: root.width - 40
        spacing: 12
        GlassCircleButton {
            objectName: "walletHomeButton"
            width: 50; height: 50
            iconAsset: "assets/icons/home.svg"
            iconColor: root.ready ? root.controller.green : Brand.lime
            backdrop: page
            onClicked: root.controller.goHome()
        }
        GlassCard {
            objectName: "walletHeaderBar"
            width: parent.width - 62
            height: 50
            radius: 25
            padding: 0
            backdrop: page
            Row {
                x: 16
                width: parent.width - 24
                height: parent.height
                spacing: 10
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 22
                    source: root.ready ? root.controller.iconAsset : ""
                    color: root.ready ? root.controller.accent : Brand.lime
                    Behavior on source { enabled: false }
                }
                AppText {
                    objectName: "walletHeaderTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 32 - (helpButton.visible ? 46 : 0) - 46
                    text: root.ready ? root.controller.title : ""
                    color: root.ready ? root.controller.textColor : Brand.text
                    font.pixelSize: TextSize.subtitle; font.weight: Font.Bold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                TapFeedbackButton {
                    id: helpButton
                    objectName: "walletHelpButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.ready && root.controller.helpGuide !== ""
                    iconAsset: "assets/icons/question_circle.svg"
                    iconColor: Brand.text2
                    onTapped: root.openGuide()
                }
                TapFeedbackButton {
                    objectName: "walletRefreshButton"
                    anchors.verticalCenter: parent.verticalCenter
                    iconAsset: "assets/icons/refresh.svg"
                    iconColor: Brand.text2
                    onTapped: root.controller.refresh()
                }
            }
        }
    }
}
