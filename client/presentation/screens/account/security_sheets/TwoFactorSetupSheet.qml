pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The two-factor set-up over its TwoFactorSetupSheetController: the secret's QR code, the
// first code, the recovery codes; only its close button and "I've Saved My Codes" end it.
SecuritySheet {
    id: root
    // The frame takes any security sheet's controller; this sheet reads its own kind.
    readonly property TwoFactorSetupSheetController sheetController: root.controller as TwoFactorSetupSheetController
    objectName: "twoFactorSetupSheet"
    dismissible: false
    icon: "assets/icons/lock.svg"
    title: L10n.twoFactorAuthentication
    subtitle: sheetController ? sheetController.subtitle : ""
    showClose: true
    onCloseTapped: root.sheetController.closeButton()
    readonly property string step: sheetController ? sheetController.stepName : "loading"

    bodyData: [
        GlassSpinner {
            objectName: "twoFactorLoading"
            visible: root.step === "loading"
            anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
            width: 32; height: 32
            color: Brand.navActive
        },
        // The QR code step.
        Column {
            objectName: "twoFactorQrStep"
            visible: root.step === "qrCode" && root.sheetController.qrText.length > 0
            width: parent ? parent.width : 0
            spacing: 16
            GlassCard {
                id: info
                width: parent.width
                radius: 14
                padding: 14
                Row {
                    width: info.width - 2 * info.padding
                    spacing: 10
                    AppIcon { source: "assets/icons/info_circle.svg"; size: 20; color: Brand.navActive }
                    AppText {
                        width: parent.width - 30
                        maximumLineCount: 4
                        text: L10n.scanQrCodeWithAuthenticator
                        color: root.textColor
                        font.pixelSize: 14
                    }
                }
            }
            Rectangle {
                objectName: "twoFactorQrBox"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200; height: 200; radius: 16
                color: "white"
                QrCodeImage {
                    objectName: "twoFactorQrCode"
                    anchors.fill: parent
                    anchors.margins: 14
                    text: root.sheetController ? root.sheetController.qrText : ""
                    color: "black"
                }
            }
            AppText {
                objectName: "twoFactorCopySecret"
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.cantScanTapToCopySecret
                color: Brand.navActive
                font.pixelSize: 14
                font.underline: true
                TapHandler { onTapped: root.sheetController.copySecret() }
            }
            BrandButton {
                objectName: "twoFactorContinue"
                width: parent.width
                height: 52
                label: L10n.continue_
                onClicked: root.sheetController.continueToCode()
            }
        },
        // The first code.
        Column {
            objectName: "twoFactorCodeStep"
            visible: root.step === "codeEntry"
            width: parent ? parent.width : 0
            spacing: 16
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 3
                text: L10n.enterSixDigitCode
                color: root.textColor
                font.pixelSize: 15
            }
            SecurityCodeField {
                objectName: "twoFactorCodeInput"
                width: parent.width
                textColor: root.textColor
                value: root.sheetController ? root.sheetController.code : ""
                onEdited: (text) => root.sheetController.code = text
            }
            BrandButton {
                objectName: "twoFactorVerifyEnable"
                width: parent.width
                height: 52
                label: L10n.verifyAndEnable
                loading: root.sheetController !== null && root.sheetController.isEnabling
                onClicked: root.sheetController.verify()
            }
            AppText {
                objectName: "twoFactorBackToQr"
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.backToQrCode
                color: Brand.navActive
                font.pixelSize: 14
                TapHandler { onTapped: root.sheetController.backToQrCode() }
            }
        },
        // The recovery codes.
        Column {
            objectName: "twoFactorCodesStep"
            visible: root.step === "recoveryCodes"
            width: parent ? parent.width : 0
            spacing: 16
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 64; height: 64; radius: 32
                color: Brand.withOpacity(Brand.navActive, 0.15)
                AppIcon { anchors.centerIn: parent; source: "assets/icons/check_circle.svg"; size: 32; color: Brand.navActive }
            }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: L10n.twoFaEnabledSuccessfully
                color: root.textColor
                font.pixelSize: 18
                font.weight: Font.Bold
            }
            GlassCard {
                id: warning
                width: parent.width
                radius: 14
                padding: 14
                fillColor: Brand.withOpacity(Brand.danger, 0.10)
                borderColor: Brand.withOpacity(Brand.danger, 0.35)
                Row {
                    width: warning.width - 2 * warning.padding
                    spacing: 10
                    AppIcon { source: "assets/icons/danger.svg"; size: 20; color: Brand.danger }
                    Column {
                        width: parent.width - 30
                        spacing: 4
                        AppText { width: parent.width; text: L10n.saveTheseRecoveryCodes; color: root.textColor; font.weight: Font.DemiBold }
                        AppText { width: parent.width; maximumLineCount: 5; text: L10n.recoveryCodesWarning; color: Brand.withOpacity(root.textColor, 0.7); font.pixelSize: 13 }
                    }
                }
            }
            GlassCard {
                id: codesCard
                objectName: "twoFactorCodesCard"
                visible: root.sheetController !== null && root.sheetController.recoveryCodes.length > 0
                width: parent.width
                radius: 14
                padding: 14
                Column {
                    width: codesCard.width - 2 * codesCard.padding
                    spacing: 14
                    Flow {
                        width: parent.width
                        spacing: 10
                        Repeater {
                            model: root.sheetController ? root.sheetController.recoveryCodes : []
                            delegate: Rectangle {
                                id: chip
                                required property string modelData
                                width: chipText.implicitWidth + 20
                                height: 32
                                radius: 8
                                color: Brand.withOpacity(root.textColor, 0.08)
                                AppText {
                                    id: chipText
                                    objectName: "twoFactorRecoveryCode"
                                    anchors.centerIn: parent
                                    text: chip.modelData
                                    color: root.textColor
                                    font.family: Brand.fontMono
                                    font.pixelSize: 13
                                }
                            }
                        }
                    }
                    GlassOutlineButton {
                        objectName: "twoFactorCopyCodes"
                        width: parent.width
                        label: L10n.copyAllCodes
                        iconAsset: "assets/icons/copy.svg"
                        tint: Brand.navActive
                        onClicked: root.sheetController.copyAllCodes()
                    }
                }
            }
            BrandButton {
                objectName: "twoFactorSavedCodes"
                width: parent.width
                height: 52
                label: L10n.iSavedMyCodes
                onClicked: root.sheetController.savedCodes()
            }
        },
        // A refused set-up.
        Column {
            objectName: "twoFactorFailedStep"
            visible: root.step === "failed"
            width: parent ? parent.width : 0
            spacing: 16
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/close_circle.svg"; size: 48; color: Brand.danger }
            AppText {
                objectName: "twoFactorFailure"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 4
                text: root.sheetController ? root.sheetController.failureText : ""
                color: root.textColor
            }
            BrandButton {
                objectName: "twoFactorRetry"
                width: parent.width
                label: L10n.retry
                onClicked: root.sheetController.retry()
            }
        }
    ]
}
