pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Wallet

// The wallet security page over its WalletSecurityController: the recovery phrase and the
// backup file, the PIN, the auto-lock time-out, the PIN for claims, and locking at once. On a
// route it asks the shell for its controller and pops itself; tests hand a controller in.
Item {
    id: root
    objectName: "walletSecurityScreen"
    property AppShell shell: null
    property WalletSecurityController controller: shell ? WalletFeature.createSecurityController(shell, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    property real bottomInset: 0
    readonly property bool ready: controller !== null
    signal back()
    function goBack() {
        if (root.shell) root.shell.navigator.pop();
        root.back();
    }
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    // Its PIN prompts open here, whatever lies under the page.
    WalletConfirmationHost { shell: root.shell }
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Connections {
        target: root.controller
        function onPinSetupRequested() { root.openPinSetup(); }
        function onCloseRequested() { root.goBack(); }
    }
    function openPinSetup() {
        const setup = root.shell ? WalletFeature.createPinSetup(root.shell, null) : null;
        if (!setup || !root.feedback) return;
        const sheet = root.feedback.open(pinSetupSheet, { controller: setup, feedback: root.feedback }, null);
        sheet.closed.connect(() => setup.destroy());
    }
    function openAutoLockPicker() {
        if (root.feedback) root.feedback.open(autoLockSheet, { controller: root.controller }, null);
    }
    Component { id: pinSetupSheet; WalletPinSetupSheet {} }
    Component { id: autoLockSheet; WalletAutoLockSheet {} }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }
    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: body.height + root.topInset + 82 + root.bottomInset + 20
        clip: true
        NumberAnimation on opacity { from: 0; to: 1; duration: 600; easing.type: Easing.OutCubic }
        Column {
            id: body
            x: 20
            y: root.topInset + 82
            width: root.width - 40
            spacing: 12
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 88; height: 88; radius: 44
                color: Brand.withOpacity(Brand.navActive, 0.15)
                AppIcon { anchors.centerIn: parent; source: "assets/icons/shield.svg"; size: 40; color: Brand.navActive }
                NumberAnimation on scale { from: 0.8; to: 1; duration: 600; easing.type: Easing.OutBack }
            }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.walletSecurity; color: Brand.ink; font.pixelSize: TextSize.displaySmall; font.weight: Font.Bold }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.protectYourWallet; color: Brand.mutedStrong; font.pixelSize: TextSize.body; maximumLineCount: 6; wrapMode: Text.WordWrap }

            WalletSectionHeader { text: L10n.recoveryBackup }
            WalletSecurityRow {
                objectName: "walletSecurityPhrase"
                icon: "assets/icons/key.svg"
                tint: Brand.pinkInk
                title: L10n.viewRecoveryPhrase
                description: L10n.viewRecoveryPhraseDesc
                warningBadge: true
                onActivated: root.controller.viewSeedPhrase()
            }
            WalletSecurityRow {
                objectName: "walletSecurityBackup"
                icon: "assets/icons/file_text.svg"
                title: L10n.walletBackupFile
                description: L10n.backupFileDesc
                onActivated: root.controller.openBackup()
            }

            WalletSectionHeader { text: L10n.authentication }
            WalletSecurityRow {
                objectName: "walletSecurityPin"
                readonly property bool pinSet: root.ready && root.controller.pinSet
                icon: "assets/icons/key_minimalistic_dl.svg"
                title: pinSet ? L10n.changePin : L10n.setUpPin
                description: pinSet ? L10n.changePinDesc : L10n.setUpPinDesc
                trailingIcon: pinSet ? "assets/icons/check_circle.svg" : ""
                enabled: root.ready && !root.controller.busy
                onActivated: root.controller.managePin()
            }
            WalletSecurityRow {
                objectName: "walletSecurityBiometric"
                icon: "assets/icons/fingerprint.svg"
                tint: Brand.mutedStrong
                title: L10n.biometricAuth
                description: L10n.biometricUnavailableDesktop
                toggle: true
                value: false
                switchEnabled: false
            }

            WalletSectionHeader { text: L10n.securitySettings }
            WalletSecurityRow {
                objectName: "walletSecurityAutoLock"
                icon: "assets/icons/clock_circle.svg"
                title: L10n.autoLockTimeout
                description: root.ready ? root.controller.autoLockText : ""
                onActivated: root.openAutoLockPicker()
            }
            WalletSecurityRow {
                objectName: "walletSecurityClaims"
                icon: "assets/icons/shield_check.svg"
                title: L10n.requireAuthForClaims
                description: L10n.requireAuthForClaimsDesc
                toggle: true
                value: root.ready && root.controller.requireAuthForClaims
                onToggled: (on) => root.controller.setRequireAuthForClaims(on)
            }
            WalletSecurityRow {
                objectName: "walletSecuritySeedAuth"
                icon: "assets/icons/eye_closed.svg"
                tint: Brand.danger
                title: L10n.requireAuthForSeedPhrase
                description: L10n.seedPhraseAlwaysNeedsPin
                toggle: true
                value: true
                switchEnabled: false
            }
            Item { width: 1; height: 4 }
            GlassOutlineButton {
                objectName: "walletSecurityLockNow"
                width: parent.width
                tint: Brand.danger
                iconAsset: "assets/icons/lock.svg"
                label: L10n.lockWalletNow
                onClicked: root.controller.lockNow()
            }
            GlassCard {
                width: parent.width
                Column {
                    width: parent.width
                    spacing: 10
                    Row {
                        spacing: 8
                        AppIcon { source: "assets/icons/lightbulb.svg"; size: 20; color: Brand.pinkInk }
                        AppText { text: L10n.securityTips; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold }
                    }
                    Repeater {
                        model: [L10n.securityTip1, L10n.securityTipSetPin, L10n.securityTip3]
                        Row {
                            id: tip
                            required property string modelData
                            width: parent.width
                            spacing: 8
                            AppText { text: "•"; color: Brand.mutedStrong; font.pixelSize: TextSize.body }
                            AppText { width: parent.width - 20; text: tip.modelData; color: Brand.mutedStrong; font.pixelSize: TextSize.body; maximumLineCount: 6; wrapMode: Text.WordWrap }
                        }
                    }
                }
            }
        }
    }
    GlassPillHeader {
        objectName: "walletSecurityHeader"
        width: root.width
        topInset: root.topInset
        title: L10n.walletSecurity
        iconAsset: "assets/icons/shield.svg"
        onBack: root.goBack()
    }
}
