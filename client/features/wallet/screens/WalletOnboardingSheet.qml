pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Wallet

// Setting up the wallet over its OnboardingController: create (after the risk warning, then the
// new phrase), import a 12- or 24-word phrase, or the cloud entry; each way ends on the success
// page. Done closes it with true; dismissing it gives no result.
GlassSheet {
    id: root
    objectName: "walletOnboardingSheet"
    property OnboardingController controller: null
    property GlassFeedbackHost feedback: null
    readonly property string step: controller ? controller.step : ""
    fitContent: true
    maxFraction: 0.9
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    readonly property bool keyringMissing: controller !== null && controller.keyringMissing
    Connections {
        target: root.controller
        function onFinished(created) { root.close(created); }
        function onPinSetupRequested() {
            const pin = root.controller.createPinSetup();
            if (!pin || !root.feedback) { root.controller.pinSetupFinished(false); return; }
            const sheet = root.feedback.open(pinSetupSheet, { controller: pin, feedback: root.feedback },
                                             (stored) => root.controller.pinSetupFinished(stored === true));
            sheet.forceActiveFocus();
            sheet.closed.connect(() => pin.destroy());
        }
    }
    Component { id: pinSetupSheet; WalletPinSetupSheet {} }
    Column {
        x: 20
        width: root.width - 40
        topPadding: 16
        bottomPadding: 20
        spacing: 20
        SheetGrabHandle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40; height: 4
            color: Brand.withOpacity(Brand.ink, 0.25)
        }

        // chooseMethod
        Column {
            objectName: "walletOnboardingChoose"
            width: parent.width
            spacing: 12
            visible: root.step === "chooseMethod"
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 72; height: 72; radius: 36
                color: Brand.withOpacity(Brand.navActive, 0.15)
                AppIcon { anchors.centerIn: parent; source: "assets/icons/wallet.svg"; size: 34; color: Brand.navActive }
            }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.setUpYourWallet; color: Brand.ink; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.chooseHowToSetUpWallet; color: Brand.mutedStrong; font.pixelSize: TextSize.body; maximumLineCount: 8 }
            Item { width: 1; height: 4 }
            // Without a keyring a wallet would be gone at exit: neither way is offered.
            WalletNoticeBox {
                objectName: "walletOnboardingNoKeyring"
                visible: root.keyringMissing
                icon: "assets/icons/error.svg"
                text: L10n.walletNeedsKeyring
            }
            WalletOnboardingOption {
                objectName: "walletOnboardingCreate"
                visible: !root.keyringMissing
                icon: "assets/icons/add_circle.svg"; tint: Brand.success
                title: L10n.createNewWallet; description: L10n.createNewWalletDesc
                onActivated: root.controller.chooseCreate()
            }
            WalletOnboardingOption {
                objectName: "walletOnboardingImport"
                visible: !root.keyringMissing
                icon: "assets/icons/key.svg"
                title: L10n.importFromSeedPhrase; description: L10n.importFromSeedPhraseDesc
                onActivated: root.controller.chooseImport()
            }
            WalletOnboardingOption {
                objectName: "walletOnboardingCloud"
                icon: "assets/icons/cloud_check.svg"
                // The cloud service the description names is not used here, so the card names none.
                title: L10n.restoreFromCloud
                onActivated: root.controller.chooseCloud()
            }
        }

        // createWarning
        Column {
            objectName: "walletOnboardingWarning"
            width: parent.width
            spacing: 16
            visible: root.step === "createWarning"
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 80; height: 80; radius: 40
                color: Brand.withOpacity(Brand.navActive, 0.15)
                AppIcon { anchors.centerIn: parent; source: "assets/icons/warning_triangle.svg"; size: 38; color: Brand.navActive }
            }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.importantSecurityWarning; color: Brand.ink; font.pixelSize: TextSize.headline; font.weight: Font.Bold; maximumLineCount: 8 }
            WalletNoticeBox {
                icon: "assets/icons/error.svg"
                text: L10n.readCarefully
                boldText: true
                lines: [L10n.warningPoint1, L10n.warningPoint2, L10n.warningPoint3, L10n.warningPoint4]
            }
            Item {
                id: acknowledge
                objectName: "walletOnboardingAcknowledge"
                width: parent.width
                height: Math.max(24, ackText.implicitHeight)
                readonly property bool ticked: root.controller !== null && root.controller.acknowledged
                Rectangle {
                    id: tick
                    width: 24; height: 24; radius: 6
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    color: acknowledge.ticked ? Brand.success : Brand.faintStrong
                    border.color: acknowledge.ticked ? Brand.success : Brand.withOpacity(Brand.ink, 0.25)
                    AppIcon { anchors.centerIn: parent; visible: acknowledge.ticked; source: "assets/icons/check.svg"; size: 16; color: "white" }
                }
                AppText {
                    id: ackText
                    anchors.left: tick.right
                    anchors.leftMargin: 12
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.iUnderstandTheRisks
                    color: Brand.ink
                    font.pixelSize: TextSize.body
                    maximumLineCount: 8
                }
                TapHandler { onTapped: root.controller.toggleAcknowledged() }
            }
            WalletNoticeBox {
                objectName: "walletOnboardingCreateError"
                visible: root.controller !== null && root.controller.error.length > 0
                icon: "assets/icons/error.svg"
                text: root.controller ? root.controller.error : ""
            }
            Row {
                width: parent.width
                spacing: 12
                BrandButton {
                    objectName: "walletOnboardingGoBack"
                    width: (parent.width - 12) / 2
                    variant: "secondary"
                    label: L10n.goBack
                    onClicked: root.controller.backToChoice()
                }
                BrandButton {
                    objectName: "walletOnboardingCreateWallet"
                    width: (parent.width - 12) / 2
                    label: L10n.createWallet
                    enabled: root.controller !== null && root.controller.acknowledged
                    loading: root.controller !== null && root.controller.loading
                    onClicked: root.controller.createWallet()
                }
            }
        }

        // showSeedPhrase
        Column {
            objectName: "walletOnboardingPhrase"
            width: parent.width
            spacing: 16
            visible: root.step === "showSeedPhrase"
            WalletSheetHeader {
                width: parent.width
                icon: "assets/icons/key.svg"
                title: L10n.yourRecoveryPhrase
                subtitle: L10n.writeThisDown
            }
            WalletNoticeBox { icon: "assets/icons/warning_triangle.svg"; text: L10n.neverShareSeedPhrase }
            WalletPhraseGrid {
                objectName: "walletOnboardingWords"
                visible: words.length > 0
                words: root.controller ? root.controller.words : []
            }
            BrandButton {
                objectName: "walletOnboardingCopy"
                anchors.horizontalCenter: parent.horizontalCenter
                fullWidth: false
                compact: true
                variant: "secondary"
                iconAsset: "assets/icons/copy.svg"
                label: L10n.copyToClipboard
                onClicked: if (root.controller.copyPhrase() && root.feedback)
                               root.feedback.showGlassSnackBar(L10n.recoveryPhraseCopied, "success", { hapticFeedback: false })
            }
            BrandButton {
                objectName: "walletOnboardingWrittenDown"
                width: parent.width
                label: L10n.iHaveWrittenItDown
                onClicked: root.controller.writtenDown()
            }
        }

        // importSeedPhrase
        Column {
            objectName: "walletOnboardingImportPage"
            width: parent.width
            spacing: 12
            visible: root.step === "importSeedPhrase"
            WalletSheetHeader {
                objectName: "walletOnboardingImportHeader"
                width: parent.width
                icon: "assets/icons/key.svg"
                title: L10n.importFromSeedPhrase
                subtitle: L10n.enter12Or24Words
                closable: true
                onCloseRequested: root.controller.backToChoice()
            }
            WalletSecretField {
                id: phraseField
                objectName: "walletOnboardingPhraseField"
                hint: L10n.enterYourSeedPhrase
                text: root.controller ? root.controller.phrase : ""
                onTextEdited: root.controller.phrase = text
            }
            BrandButton {
                objectName: "walletOnboardingPaste"
                anchors.right: parent.right
                fullWidth: false
                compact: true
                variant: "secondary"
                iconAsset: "assets/icons/file_text.svg"
                label: L10n.paste
                onClicked: root.controller.paste()
            }
            WalletNoticeBox {
                objectName: "walletOnboardingImportError"
                visible: root.controller !== null && root.controller.error.length > 0
                icon: "assets/icons/error.svg"
                text: root.controller ? root.controller.error : ""
            }
            BrandButton {
                objectName: "walletOnboardingImportWallet"
                width: parent.width
                label: L10n.importWallet
                enabled: root.controller !== null && root.controller.canImport
                loading: root.controller !== null && root.controller.loading
                onClicked: root.controller.importWallet()
            }
        }

        // restoreFromCloud
        Column {
            objectName: "walletOnboardingCloudPage"
            width: parent.width
            spacing: 12
            visible: root.step === "restoreFromCloud"
            WalletSheetHeader {
                objectName: "walletOnboardingCloudHeader"
                width: parent.width
                icon: "assets/icons/cloud_check.svg"
                title: L10n.restoreFromCloud
                closable: true
                onCloseRequested: root.controller.backToChoice()
            }
            WalletNoticeBox {
                objectName: "walletOnboardingCloudNotice"
                icon: "assets/icons/info_circle.svg"
                tint: Brand.pinkInk
                text: root.controller ? root.controller.cloudNotice : ""
            }
            BrandButton {
                objectName: "walletOnboardingInsteadImport"
                anchors.horizontalCenter: parent.horizontalCenter
                fullWidth: false
                compact: true
                variant: "secondary"
                label: L10n.orImportFromSeedPhrase
                onClicked: root.controller.chooseImport()
            }
        }

        // success
        Column {
            objectName: "walletOnboardingSuccess"
            width: parent.width
            spacing: 16
            visible: root.step === "success"
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 80; height: 80; radius: 40
                color: Brand.withOpacity(Brand.success, 0.15)
                border.width: 2
                border.color: Brand.success
                AppIcon { anchors.centerIn: parent; source: "assets/icons/check_circle.svg"; size: 40; color: Brand.success }
            }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.walletReady; color: Brand.ink; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.yourWalletIsSetUp; color: Brand.mutedStrong; font.pixelSize: TextSize.body; maximumLineCount: 8 }
            Rectangle {
                visible: root.controller !== null && root.controller.address.length > 0
                width: parent.width
                height: addressColumn.height + 24
                radius: 12
                color: Brand.faintStrong
                Column {
                    id: addressColumn
                    x: 12; y: 12
                    width: parent.width - 24
                    spacing: 4
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.yourWalletAddress; color: Brand.mutedStrong; font.pixelSize: TextSize.small }
                    TextEdit {
                        objectName: "walletOnboardingAddress"
                        textFormat: TextEdit.PlainText
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        readOnly: true
                        selectByMouse: true
                        wrapMode: Text.WrapAnywhere
                        text: root.controller ? root.controller.address : ""
                        color: Brand.ink
                        font.family: Brand.fontMono
                        font.pixelSize: TextSize.small
                        font.letterSpacing: Brand.track(0.5)
                        LayoutMirroring.enabled: false
                    }
                }
            }
            WalletNoticeBox {
                tint: Brand.navActive
                icon: "assets/icons/lightbulb.svg"
                text: L10n.nextSteps
                boldText: true
                lines: [L10n.tipBackupSeedPhrase, L10n.tipEnableCloudBackup, L10n.tipGetEthForGas]
            }
            BrandButton {
                objectName: "walletOnboardingDone"
                width: parent.width
                label: L10n.done
                onClicked: root.controller.done()
            }
        }
    }
}
