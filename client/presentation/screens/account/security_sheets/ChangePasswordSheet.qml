import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The password change over its ChangePasswordSheetController: three hidden fields, their
// messages after the button was pressed, and the button with its progress.
SecuritySheet {
    id: root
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
            value: root.controller ? root.controller.current : ""
            error: root.controller ? root.controller.currentError : ""
            shown: root.controller !== null && root.controller.currentShown
            onEdited: (text) => root.controller.current = text
            onEyeTapped: root.controller.toggleShown("current")
        },
        SecurityPasswordField {
            objectName: "changePasswordNext"
            width: parent ? parent.width : 0
            textColor: root.textColor
            label: L10n.newPassword
            hint: L10n.enterNewPassword
            value: root.controller ? root.controller.next : ""
            error: root.controller ? root.controller.nextError : ""
            shown: root.controller !== null && root.controller.nextShown
            onEdited: (text) => root.controller.next = text
            onEyeTapped: root.controller.toggleShown("next")
        },
        SecurityPasswordField {
            objectName: "changePasswordConfirmation"
            width: parent ? parent.width : 0
            textColor: root.textColor
            label: L10n.confirmPassword
            hint: L10n.confirmNewPassword
            value: root.controller ? root.controller.confirmation : ""
            error: root.controller ? root.controller.confirmationError : ""
            shown: root.controller !== null && root.controller.confirmationShown
            onEdited: (text) => root.controller.confirmation = text
            onEyeTapped: root.controller.toggleShown("confirmation")
        },
        BrandButton {
            objectName: "changePasswordSubmit"
            width: parent ? parent.width : 0
            height: 52
            label: L10n.changePassword
            loading: root.controller !== null && root.controller.isChanging
            onClicked: root.controller.submit()
        }
    ]
}
