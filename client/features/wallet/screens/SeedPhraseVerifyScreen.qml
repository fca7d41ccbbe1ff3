pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Wallet

// Verifying the written-down phrase over its SeedPhraseVerifyController: three asked words,
// each marked right or wrong as typed; Complete closes this page and the phrase page.
Item {
    id: root
    objectName: "seedPhraseVerifyScreen"
    property SeedPhraseVerifyController controller: null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    property real bottomInset: 0
    readonly property bool ready: controller !== null
    signal back()
    signal verified()
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Connections {
        target: root.controller
        function onVerified() {
            if (root.feedback) root.feedback.showGlassSnackBar(L10n.recoveryPhraseVerifiedSuccessfully, "success");
            root.verified();
        }
    }
    // Opaque: it lies over the phrase page.
    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent }
    Flickable {
        anchors.fill: parent
        contentHeight: body.height + root.topInset + 82 + root.bottomInset + 20
        clip: true
        Column {
            id: body
            x: 20
            y: root.topInset + 82
            width: root.width - 40
            spacing: 16
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 80; height: 80; radius: 40
                color: Brand.withOpacity(Brand.navActive, 0.15)
                AppIcon { anchors.centerIn: parent; source: "assets/icons/shield_check.svg"; size: 48; color: Brand.navActive }
            }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.verifyYourBackup; color: Brand.ink; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.enterWordsToConfirmBackup; color: Brand.mutedStrong; font.pixelSize: TextSize.body; maximumLineCount: 3 }
            Repeater {
                model: root.ready ? root.controller.positions : []
                GlassCard {
                    id: card
                    required property int modelData
                    required property int index
                    readonly property string result: root.ready ? root.controller.results[index] : ""
                    width: body.width
                    Column {
                        width: parent.width
                        spacing: 10
                        Item {
                            width: parent.width
                            height: 28
                            Rectangle {
                                anchors.left: parent.left
                                width: chip.width + 20; height: 26; radius: 13
                                color: Brand.withOpacity(Brand.navActive, 0.15)
                                AppText { id: chip; anchors.centerIn: parent; text: L10n.wordHashN(card.modelData + 1); color: Brand.navActive; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                            }
                            AppIcon {
                                objectName: "seedVerifyResult" + card.index
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                visible: card.result.length > 0
                                source: card.result === "right" ? "assets/icons/check_circle.svg" : "assets/icons/close_circle.svg"
                                size: 20
                                color: card.result === "right" ? Brand.navActive : Brand.danger
                            }
                        }
                        TextField {
                            id: field
                            objectName: "seedVerifyWord" + card.index
                            width: parent.width
                            placeholderText: L10n.enterWordHashN(card.modelData + 1)
                            placeholderTextColor: Brand.mutedStrong
                            color: Brand.ink
                            font.pixelSize: TextSize.callout
                            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
                            onTextEdited: root.controller.setWord(card.index, text)
                            onAccepted: { root.controller.setWord(card.index, text); nextItemInFocusChain().forceActiveFocus(); }
                            background: Rectangle {
                                radius: 12
                                color: Brand.faintStrong
                                border.width: field.activeFocus ? 2 : 1
                                border.color: field.activeFocus ? Brand.navActive
                                              : card.result === "right" ? Brand.navActive
                                              : card.result === "wrong" ? Brand.danger : Brand.withOpacity(Brand.ink, 0.12)
                            }
                        }
                        AppText {
                            visible: card.result === "wrong"
                            width: parent.width
                            text: L10n.incorrectWordCheckBackup
                            color: Brand.danger
                            font.pixelSize: TextSize.small
                        }
                    }
                }
            }
            BrandButton {
                objectName: "seedVerifyComplete"
                width: parent.width
                iconAsset: root.ready && root.controller.allCorrect ? "assets/icons/check_circle.svg" : "assets/icons/shield_check.svg"
                label: root.ready && root.controller.allCorrect ? L10n.completeVerification : L10n.enterAllWordsToVerify
                enabled: root.ready && root.controller.allCorrect && !root.controller.verifying
                loading: root.ready && root.controller.verifying
                onClicked: root.controller.complete()
            }
            BrandButton {
                objectName: "seedVerifyLater"
                anchors.horizontalCenter: parent.horizontalCenter
                fullWidth: false
                compact: true
                variant: "secondary"
                label: L10n.illVerifyLater
                onClicked: root.back()
            }
            WalletNoticeBox {
                tint: Brand.navActive
                icon: "assets/icons/question_circle.svg"
                text: L10n.whyVerify
                boldText: true
                lines: [L10n.whyVerifyDescription]
            }
        }
    }
    GlassPillHeader {
        width: root.width
        topInset: root.topInset
        title: L10n.verifyBackup
        iconAsset: "assets/icons/shield_check.svg"
        onBack: root.back()
    }
}
