import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Mesh

// The join sheet: an invite code, which the backend does not take yet; the button only hints.
MeshSheet {
    id: root
    objectName: "meshJoinSheet"
    required property MeshScreenController controller
    title: L10n.joinNetworkTitle
    subtitle: L10n.enterInviteCodeToJoin
    icon: "users_group"
    tint: Brand.navActive
    MeshField { id: code; objectName: "meshInviteCode"; label: L10n.inviteCode; hint: L10n.enterInviteCodeOrPasteLink; icon: "link" }
    Rectangle {
        width: parent.width
        height: infoText.implicitHeight + 24
        radius: 12
        color: Brand.faint
        Row {
            x: 12; y: 12
            width: parent.width - 24
            spacing: 10
            AppIcon { size: 18; source: "assets/icons/info.svg"; color: Brand.muted }
            AppText { id: infoText; width: parent.width - 28; text: L10n.getInviteCodeFromOwner; color: Brand.muted; font.pixelSize: TextSize.footnote; maximumLineCount: 8 }
        }
    }
    BrandButton {
        width: parent.width
        objectName: "meshJoinButton"
        label: L10n.joinNetworkButton
        iconAsset: "assets/icons/users_group.svg"
        onClicked: root.controller.join(code.text)
    }
}
