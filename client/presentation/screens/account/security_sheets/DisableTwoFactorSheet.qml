import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// Switching two-factor authentication off over its DisableTwoFactorSheetController: one more
// code, then the red button; Cancel closes with false.
SecuritySheet {
    id: root
    // The frame takes any security sheet's controller; this sheet reads its own kind.
    readonly property DisableTwoFactorSheetController sheetController: root.controller as DisableTwoFactorSheetController
    objectName: "disableTwoFactorSheet"
    icon: "assets/icons/danger.svg"
    iconColor: Brand.danger
    title: L10n.disableTwoFactorAuthentication
    subtitle: L10n.accountLessSecure

    bodyData: [
        AppText {
            width: parent ? parent.width : 0
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 3
            text: L10n.enterAuthenticatorCodeToConfirm
            color: root.textColor
            font.pixelSize: 15
        },
        SecurityCodeField {
            objectName: "disableTwoFactorCode"
            width: parent ? parent.width : 0
            textColor: root.textColor
            value: root.sheetController ? root.sheetController.code : ""
            onEdited: (text) => root.sheetController.code = text
        },
        BrandButton {
            objectName: "disableTwoFactorButton"
            width: parent ? parent.width : 0
            height: 52
            variant: "destructive"
            label: L10n.disable2fa
            loading: root.sheetController !== null && root.sheetController.isDisabling
            onClicked: root.sheetController.disable()
        },
        AppText {
            objectName: "disableTwoFactorCancel"
            anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
            text: L10n.cancel
            color: Brand.withOpacity(root.textColor, 0.7)
            font.pixelSize: 15
            TapHandler { onTapped: root.sheetController.cancel() }
        }
    ]
}
