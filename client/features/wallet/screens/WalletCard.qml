import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Wallet

// The wallet card of the wallet page over its WalletCardController: the total of on-chain and
// claimable BRELM, the gas ETH, the three actions and the two links, or the set-up offer. The
// page that places it gives it the shell and answers its action signals; it also hosts the PIN
// sheet that every release of the wallet's secrets waits for.
Item {
    id: root
    objectName: "walletCard"
    property AppShell shell: null
    property WalletCardController controller: shell ? WalletFeature.createCardController(shell, root) : null
    property GlassFeedbackHost feedback: null
    readonly property bool ready: controller !== null
    signal depositRequested()
    signal sendRequested()
    signal claimRequested()
    signal historyRequested()
    signal securityRequested()
    signal setUpRequested()

    implicitHeight: card.implicitHeight
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.load() }

    WalletConfirmationHost { shell: root.shell }
    // A page without a feedback host answers setUpRequested itself.
    readonly property WalletOnboardingLauncher onboarding: WalletOnboardingLauncher { shell: root.shell; feedback: root.feedback }
    function setUp() {
        if (!onboarding.open((created) => { if (created && root.ready) root.controller.load(); })) root.setUpRequested();
    }

    GlassCard {
        id: card
        width: root.width
        Column {
            width: card.width - 2 * card.padding
            spacing: 16

            Row {
                width: parent.width
                spacing: 12
                Rectangle {
                    width: 40; height: 40; radius: 12
                    color: Brand.faintStrong
                    AppIcon { anchors.centerIn: parent; source: "assets/icons/wallet.svg"; size: 22; color: Brand.ink }
                }
                Column {
                    width: parent.width - 40 - 40 - 24
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    AppText {
                        width: parent.width
                        text: L10n.brelmWallet
                        color: Brand.ink
                        font.pixelSize: TextSize.subtitle
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Row {
                        objectName: "walletCardAddress"
                        visible: root.ready && root.controller.shortAddress.length > 0
                        spacing: 4
                        AppText {
                            text: root.ready ? root.controller.shortAddress : ""
                            color: Brand.mutedStrong
                            font.family: Brand.fontMono
                            font.pixelSize: TextSize.small
                            LayoutMirroring.enabled: false
                        }
                        AppIcon { source: "assets/icons/copy.svg"; size: 13; color: Brand.mutedStrong }
                        TapHandler {
                            onTapped: if (root.controller.copyAddress() && root.feedback)
                                          root.feedback.showGlassSnackBar(L10n.addressCopiedToClipboard, "success")
                        }
                    }
                }
                GlassCircleButton {
                    objectName: "walletCardRefresh"
                    width: 40; height: 40
                    iconAsset: "assets/icons/refresh.svg"
                    onClicked: root.controller.load()
                }
            }

            // Without a wallet: the offer to set one up.
            Column {
                objectName: "walletCardSetUp"
                width: parent.width
                spacing: 10
                visible: root.ready && !root.controller.hasWallet && !root.controller.loading
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 56; height: 56; radius: 28
                    color: Brand.faintStrong
                    AppIcon { anchors.centerIn: parent; source: "assets/icons/wallet.svg"; size: 26; color: Brand.navActive }
                }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.noWalletYet
                    color: Brand.ink
                    font.pixelSize: TextSize.bodyLarge
                    font.weight: Font.Bold
                }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.createWalletToClaimRewards
                    color: Brand.mutedStrong
                    font.pixelSize: TextSize.footnote
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                }
                BrandButton {
                    objectName: "walletCardSetUpButton"
                    width: parent.width
                    label: L10n.setUpYourWallet
                    iconAsset: "assets/icons/add_circle.svg"
                    onClicked: root.setUp()
                }
            }

            GlassSpinner {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 28; height: 28
                color: Brand.navActive
                visible: root.ready && root.controller.loading
            }

            // The balances, the actions and the links.
            Column {
                objectName: "walletCardBalances"
                width: parent.width
                spacing: 16
                visible: root.ready && root.controller.hasWallet && !root.controller.loading

                Item {
                    width: parent.width
                    height: Math.max(totalColumn.height, gasChip.height)
                    Column {
                        id: totalColumn
                        anchors.left: parent.left
                        width: parent.width - gasChip.width - 12
                        spacing: 2
                        AppText { text: L10n.totalBrelm; color: Brand.mutedStrong; font.pixelSize: TextSize.footnote }
                        AppText {
                            objectName: "walletCardTotal"
                            width: parent.width
                            text: (root.ready ? root.controller.totalText : "") + " " + L10n.brelmCurrency
                            color: Brand.ink
                            font.pixelSize: TextSize.figureLarge
                            font.weight: Font.Bold
                            elide: Text.ElideRight
                        }
                    }
                    Rectangle {
                        id: gasChip
                        objectName: "walletCardGas"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        readonly property color tint: root.ready && root.controller.gasHealthy ? Brand.success : Brand.pinkInk
                        width: gasRow.width + 20
                        height: 30
                        radius: 15
                        color: Brand.withOpacity(tint, 0.14)
                        border.color: Brand.withOpacity(tint, 0.4)
                        Row {
                            id: gasRow
                            anchors.centerIn: parent
                            spacing: 5
                            AppIcon { source: "assets/icons/fuel.svg"; size: 14; color: gasChip.tint }
                            AppText {
                                text: root.ready ? root.controller.gasText : ""
                                color: gasChip.tint
                                font.pixelSize: TextSize.small
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                }

                Rectangle {
                    width: parent.width
                    height: 60
                    radius: 14
                    color: Brand.faintStrong
                    Row {
                        anchors.fill: parent
                        Column {
                            width: parent.width / 2
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.onChain; color: Brand.mutedStrong; font.pixelSize: TextSize.small }
                            AppText {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: root.ready ? root.controller.onChainText : ""
                                color: Brand.ink
                                font.pixelSize: TextSize.callout
                                font.weight: Font.DemiBold
                            }
                        }
                        Rectangle { width: 1; height: 32; anchors.verticalCenter: parent.verticalCenter; color: Brand.faintStrong }
                        Column {
                            objectName: "walletCardClaimable"
                            width: parent.width / 2 - 1
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.claimable; color: Brand.mutedStrong; font.pixelSize: TextSize.small }
                            Row {
                                anchors.horizontalCenter: parent.horizontalCenter
                                spacing: 2
                                AppText {
                                    text: root.ready ? root.controller.claimableText : ""
                                    color: root.ready && root.controller.claimEnabled ? Brand.success : Brand.ink
                                    font.pixelSize: TextSize.callout
                                    font.weight: Font.DemiBold
                                }
                                AppIcon {
                                    visible: root.ready && root.controller.claimEnabled
                                    anchors.verticalCenter: parent.verticalCenter
                                    source: "assets/icons/chevron_right.svg"
                                    size: 14
                                    color: Brand.success
                                }
                            }
                            TapHandler {
                                enabled: root.ready && root.controller.claimEnabled
                                onTapped: root.claimRequested()
                            }
                        }
                    }
                }

                Row {
                    width: parent.width
                    spacing: 10
                    WalletActionButton {
                        objectName: "walletCardDeposit"
                        width: (parent.width - 20) / 3
                        icon: "assets/icons/arrow_down.svg"
                        label: L10n.deposit
                        onActivated: root.depositRequested()
                    }
                    WalletActionButton {
                        objectName: "walletCardSend"
                        width: (parent.width - 20) / 3
                        icon: "assets/icons/arrow_up.svg"
                        label: L10n.send
                        onActivated: root.sendRequested()
                    }
                    WalletActionButton {
                        objectName: "walletCardClaim"
                        width: (parent.width - 20) / 3
                        icon: "assets/icons/gift.svg"
                        label: L10n.claim
                        enabledAction: root.ready && root.controller.claimEnabled
                        onActivated: root.claimRequested()
                    }
                }

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 18
                    Row {
                        objectName: "walletCardHistory"
                        spacing: 6
                        AppIcon { source: "assets/icons/history.svg"; size: 16; color: Brand.mutedStrong }
                        AppText { text: L10n.history; color: Brand.mutedStrong; font.pixelSize: TextSize.footnote }
                        TapHandler { onTapped: root.historyRequested() }
                    }
                    Rectangle { width: 1; height: 16; color: Brand.faintStrong }
                    Row {
                        objectName: "walletCardSecurity"
                        spacing: 6
                        AppIcon { source: "assets/icons/shield.svg"; size: 16; color: Brand.mutedStrong }
                        AppText { text: L10n.security; color: Brand.mutedStrong; font.pixelSize: TextSize.footnote }
                        TapHandler { onTapped: root.securityRequested() }
                    }
                }
            }
        }
    }
}
