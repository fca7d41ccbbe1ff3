import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// Where a sign-in lands until the main shell is built: the account and a way out.
Item {
    id: root
    objectName: "homePlaceholder"
    property var shell: null
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Rectangle { anchors.fill: parent; color: Brand.bg }
    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "BrelmVPN"
            font.family: Brand.fontDisplay
            font.pixelSize: 28
            font.weight: Font.Bold
        }
        AppText {
            objectName: "homeAccount"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.shell && root.shell.auth ? root.shell.auth.userEmail : ""
            color: Brand.text2
        }
        BrandButton {
            objectName: "homeSignOut"
            width: parent.width
            variant: "secondary"
            label: L10n.logout
            iconAsset: "assets/icons/sign_out.svg"
            onClicked: root.shell.auth.signOut()
        }
    }
}
