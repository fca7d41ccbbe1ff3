import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The password change over its ChangePasswordSheetController: three hidden fields, their
// messages after the button was pressed, and the button with its progress.
SecuritySheet {
    id: root
    // The frame takes any security sheet's controller; this sheet reads its own kind.
    readonly property ChangePasswordSheetController sheetController: root.controller as ChangePasswordSheetController
    objectName: "changePasswordSheet"
    icon: "assets/icons/key.svg"
    title: L10n.changePassword
    subtitle: L10n.updateAccountPassword

    bodyData: [
        SecurityPasswordField {
            objectName: "changePasswordCurrent"
            width: parent ? parent.width : 0
            textColor: root.textColor
            label: L10n.currentPassword
            hint: L10n.enterCurrentPassword
            value: root.sheetController ? root.sheetController.current : ""
            error: root.sheetController ? root.sheetController.currentError : ""
            shown: root.sheetController !== null && root.sheetController.currentShown
            onEdited: (text) => root.sheetController.current = text
            onEyeTapped: root.sheetController.toggleShown("current")
        },
        SecurityPasswordField {
            objectName: "changePasswordNext"
            width: parent ? parent.width : 0
            textColor: root.textColor
            label: L10n.newPassword
            hint: L10n.enterNewPassword
            value: root.sheetController ? root.sheetController.next : ""
            error: root.sheetController ? root.sheetController.nextError : ""
            shown: root.sheetController !== null && root.sheetController.nextShown
            onEdited: (text) => root.sheetController.next = text
            onEyeTapped: root.sheetController.toggleShown("next")
        },
        SecurityPasswordField {
            objectName: "changePasswordConfirmation"
            width: parent ? parent.width : 0
            textColor: root.textColor
            label: L10n.confirmPassword
            hint: L10n.confirmNewPassword
            value: root.sheetController ? root.sheetController.confirmation : ""
            error: root.sheetController ? root.sheetController.confirmationError : ""
            shown: root.sheetController !== null && root.sheetController.confirmationShown
            onEdited: (text) => root.sheetController.confirmation = text
            onEyeTapped: root.sheetController.toggleShown("confirmation")
        },
        BrandButton {
            objectName: "changePasswordSubmit"
            width: parent ? parent.width : 0
            height: 52
            label: L10n.changePassword
            loading: root.sheetController !== null && root.sheetController.isChanging
            onClicked: root.sheetController.submit()
        }
    ]
}
