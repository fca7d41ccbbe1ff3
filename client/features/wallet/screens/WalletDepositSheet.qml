import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Wallet

// Where to send BRELM: the wallet's address as a QR code (the bare address, level L) and as text,
// the Base network hint, Copy and Share; without a wallet, the offer to set one up.
GlassSheet {
    id: root
    objectName: "walletDepositSheet"
    property DepositController controller: null
    property GlassFeedbackHost feedback: null
    // With the shell the set-up button opens the onboarding sheet itself.
    property AppShell shell: null
    readonly property WalletOnboardingLauncher onboarding: WalletOnboardingLauncher { shell: root.shell; feedback: root.feedback }
    readonly property bool hasWallet: controller !== null && controller.hasWallet
    signal setUpRequested()
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    fitContent: true
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Column {
        x: 20
        width: root.width - 40
        topPadding: 12
        bottomPadding: 24
        spacing: 14
        SheetGrabHandle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40; height: 4
            color: Brand.withOpacity(Brand.ink, 0.25)
        }

        Column {
            objectName: "walletDepositSetUp"
            width: parent.width
            spacing: 12
            visible: !root.hasWallet
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                source: "assets/icons/wallet.svg"
                size: 48
                color: Brand.withOpacity(Brand.ink, 0.5)
            }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: L10n.noWalletYet
                color: Brand.ink
                font.pixelSize: TextSize.titleLarge
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: L10n.createWalletToClaimRewards
                color: Brand.mutedStrong
                font.pixelSize: TextSize.body
                wrapMode: Text.WordWrap
                maximumLineCount: 2
            }
            BrandButton {
                width: parent.width
                label: L10n.setUpYourWallet
                iconAsset: "assets/icons/add_circle.svg"
                onClicked: {
                    root.close(undefined);
                    if (!root.onboarding.open(null)) root.setUpRequested();
                }
            }
        }

        Column {
            objectName: "walletDepositAddressView"
            width: parent.width
            spacing: 14
            visible: root.hasWallet
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: L10n.depositBrelm
                color: Brand.ink
                font.pixelSize: TextSize.headline
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: L10n.scanQrOrCopyAddress
                color: Brand.mutedStrong
                font.pixelSize: TextSize.body
                wrapMode: Text.WordWrap
                maximumLineCount: 2
            }
            Rectangle {
                objectName: "walletDepositQr"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 232; height: 232; radius: 16
                color: "white"
                QrCodeImage {
                    x: 16; y: 16
                    width: 200; height: 200
                    text: root.hasWallet ? root.controller.address : ""
                    color: "black"
                }
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: badge.width + 24; height: 28; radius: 14
                color: Brand.withOpacity(Brand.pinkInk, 0.12)
                Row {
                    id: badge
                    anchors.centerIn: parent
                    spacing: 6
                    Rectangle { width: 8; height: 8; radius: 4; anchors.verticalCenter: parent.verticalCenter; color: Brand.pinkInk }
                    AppText { text: L10n.baseMainnet; color: Brand.pinkInk; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                }
            }
            Rectangle {
                width: parent.width
                height: addressColumn.height + 24
                radius: 14
                color: Brand.faintStrong
                Column {
                    id: addressColumn
                    x: 12; y: 12
                    width: parent.width - 24
                    spacing: 4
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.yourWalletAddress; color: Brand.mutedStrong; font.pixelSize: TextSize.small }
                    TextEdit {
                        objectName: "walletDepositAddress"
                        textFormat: TextEdit.PlainText
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        readOnly: true
                        selectByMouse: true
                        wrapMode: Text.WrapAnywhere
                        text: root.hasWallet ? root.controller.address : ""
                        color: Brand.ink
                        font.family: Brand.fontMono
                        font.pixelSize: TextSize.footnote
                        font.letterSpacing: Brand.track(0.5)
                        LayoutMirroring.enabled: false
                    }
                }
            }
            Rectangle {
                width: parent.width
                height: warningRow.height + 20
                radius: 12
                color: Brand.withOpacity(Brand.pinkInk, 0.1)
                border.color: Brand.withOpacity(Brand.pinkInk, 0.35)
                Row {
                    id: warningRow
                    x: 12; y: 10
                    width: parent.width - 24
                    spacing: 8
                    AppIcon { source: "assets/icons/warning_triangle.svg"; size: 18; color: Brand.pinkInk }
                    AppText {
                        width: parent.width - 26
                        text: L10n.onlySendBrelmOnBase
                        color: Brand.pinkInk
                        font.pixelSize: TextSize.footnote
                        maximumLineCount: 6
                        wrapMode: Text.WordWrap
                    }
                }
            }
            Row {
                width: parent.width
                spacing: 12
                BrandButton {
                    objectName: "walletDepositCopy"
                    width: (parent.width - parent.spacing) / 2
                    label: L10n.copy
                    iconAsset: "assets/icons/copy.svg"
                    onClicked: if (root.controller.copyAddress() && root.feedback)
                                   root.feedback.showGlassSnackBar(L10n.addressCopiedToClipboard, "success")
                }
                GlassOutlineButton {
                    objectName: "walletDepositShare"
                    width: (parent.width - parent.spacing) / 2
                    label: L10n.share
                    iconAsset: "assets/icons/share.svg"
                    tint: Brand.lime
                    onClicked: root.controller.shareAddress()
                }
            }
        }
    }
}
