pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Wallet

// The recovery phrase page over its SeedPhraseController: the words stay hidden until tapped,
// then Copy (the secret clipboard) and Verify Backup, whose page lies over this one; a verified
// phrase closes both (`back`). On a route it asks the shell for its controller and pops itself.
Item {
    id: root
    objectName: "seedPhraseScreen"
    property AppShell shell: null
    property SeedPhraseController controller: shell ? WalletFeature.createSeedPhrase(shell, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    property real bottomInset: 0
    readonly property bool ready: controller !== null
    readonly property bool showsPhrase: ready && controller.hasPhrase && !controller.loading
    signal back()
    onBack: if (root.shell) root.shell.navigator.pop()
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    // Its PIN prompts open here, whatever lies under the page.
    WalletConfirmationHost { shell: root.shell }
    Component.onCompleted: if (ready) controller.load()
    GlassGradientBackground { anchors.fill: parent }
    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: body.height + root.topInset + 82 + root.bottomInset + 20
        clip: true
        NumberAnimation on opacity { from: 0; to: 1; duration: 500; easing.type: Easing.OutCubic }
        Column {
            id: body
            x: 20
            y: root.topInset + 82
            width: root.width - 40
            spacing: 16
            WalletNoticeBox {
                tint: Brand.pinkInk
                icon: "assets/icons/warning_triangle.svg"
                text: L10n.keepItSecretKeepItSafe
                boldText: true
                lines: [L10n.neverShareRecoveryPhrase]
            }
            AppText { width: parent.width; text: L10n.yourRecoveryPhrase; color: Brand.ink; font.pixelSize: TextSize.displaySmall; font.weight: Font.Bold }
            AppText { width: parent.width; text: L10n.recoveryPhraseDescription; color: Brand.mutedStrong; font.pixelSize: TextSize.body; maximumLineCount: 4 }
            GlassCard {
                objectName: "seedPhraseLoading"
                width: parent.width
                visible: root.ready && root.controller.loading
                Column {
                    width: parent.width
                    spacing: 12
                    GlassSpinner { anchors.horizontalCenter: parent.horizontalCenter; width: 32; height: 32; color: Brand.navActive }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.authenticating; color: Brand.mutedStrong; font.pixelSize: TextSize.body }
                }
            }
            GlassCard {
                objectName: "seedPhraseError"
                width: parent.width
                visible: root.ready && !root.controller.loading && root.controller.errorKey.length > 0
                Column {
                    width: parent.width
                    spacing: 12
                    AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/danger.svg"; size: 36; color: Brand.danger }
                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: root.ready && root.controller.errorKey.length > 0 ? L10n.text(root.controller.errorKey) : ""
                        color: Brand.ink
                        font.pixelSize: TextSize.body
                        maximumLineCount: 3
                    }
                    BrandButton {
                        objectName: "seedPhraseTryAgain"
                        anchors.horizontalCenter: parent.horizontalCenter
                        fullWidth: false
                        compact: true
                        label: L10n.tryAgain
                        onClicked: root.controller.load()
                    }
                }
            }
            GlassCard {
                objectName: "seedPhraseHidden"
                width: parent.width
                visible: root.showsPhrase && root.controller.errorKey.length === 0 && !root.controller.revealed
                Column {
                    width: parent.width
                    spacing: 12
                    AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/eye_closed.svg"; size: 48; color: Brand.mutedStrong }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.tapToRevealSeedPhrase; color: Brand.ink; font.pixelSize: TextSize.callout; maximumLineCount: 2 }
                }
                TapHandler { onTapped: root.controller.reveal() }
            }
            WalletPhraseGrid {
                objectName: "seedPhraseWords"
                visible: root.showsPhrase && root.controller.revealed
                words: root.ready ? root.controller.words : []
            }
            Column {
                width: parent.width
                spacing: 12
                visible: root.showsPhrase && root.controller.errorKey.length === 0
                BrandButton {
                    objectName: "seedPhraseCopy"
                    width: parent.width
                    variant: "secondary"
                    iconAsset: "assets/icons/copy.svg"
                    label: L10n.copyToClipboard
                    enabled: root.ready && root.controller.revealed
                    onClicked: if (root.controller.copyPhrase() && root.feedback)
                                   root.feedback.showGlassSnackBar(L10n.recoveryPhraseCopied, "success")
                }
                BrandButton {
                    objectName: "seedPhraseVerify"
                    width: parent.width
                    iconAsset: "assets/icons/check_circle.svg"
                    label: L10n.verifyBackup
                    enabled: root.ready && root.controller.revealed
                    onClicked: {
                        root.closeVerification();
                        root.verification = root.controller.createVerification(null);
                    }
                }
            }
            GlassCard {
                width: parent.width
                Column {
                    width: parent.width
                    spacing: 10
                    Row {
                        spacing: 8
                        AppIcon { source: "assets/icons/shield_check.svg"; size: 20; color: Brand.navActive }
                        AppText { text: L10n.securityTips; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold }
                    }
                    Repeater {
                        model: [{ icon: "assets/icons/pen.svg", text: L10n.writeItDownOnPaper },
                                { icon: "assets/icons/lock.svg", text: L10n.storeInSecureLocation },
                                { icon: "assets/icons/eye_closed.svg", text: L10n.neverTakeScreenshots },
                                { icon: "assets/icons/users_group.svg", text: L10n.neverShareWithAnyone }]
                        Row {
                            id: tip
                            required property var modelData
                            spacing: 10
                            AppIcon { source: tip.modelData.icon; size: 18; color: Brand.mutedStrong }
                            AppText { text: tip.modelData.text; color: Brand.mutedStrong; font.pixelSize: TextSize.footnote }
                        }
                    }
                }
            }
        }
    }
    GlassPillHeader {
        objectName: "seedPhraseHeader"
        width: root.width
        topInset: root.topInset
        title: L10n.recoveryPhrase
        iconAsset: "assets/icons/key.svg"
        onBack: root.back()
    }
    // The verification page over this one; each opening draws new words.
    property SeedPhraseVerifyController verification: null
    function closeVerification() {
        if (root.verification) root.verification.destroy();
        root.verification = null;
    }
    SeedPhraseVerifyScreen {
        anchors.fill: parent
        z: 10
        visible: root.verification !== null
        controller: root.verification
        feedback: root.feedback
        topInset: root.topInset
        bottomInset: root.bottomInset
        onBack: root.closeVerification()
        onVerified: { root.closeVerification(); root.back(); }
    }
}
