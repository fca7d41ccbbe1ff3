import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// What automatic claiming does, with one button that closes the sheet.
GlassSheet {
    id: root
    objectName: "autoClaimInfoSheet"
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    readonly property color descriptionColor: Brand.sheetSecondaryText

    component InfoRow: Row {
        id: infoRow
        property string icon: ""
        property string title: ""
        property string description: ""
        property color textColor: "white"
        property color descriptionColor: "white"
        width: parent ? parent.width : 0
        spacing: 14
        Rectangle {
            width: 40; height: 40; radius: 10
            color: Brand.withOpacity(Brand.lime, 20 / 255)
            AppIcon { anchors.centerIn: parent; size: 20; source: infoRow.icon; color: Brand.lime }
        }
        Column {
            width: parent.width - 54
            spacing: 4
            AppText { width: parent.width; text: infoRow.title; color: infoRow.textColor; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
            AppText { width: parent.width; text: infoRow.description; color: infoRow.descriptionColor; font.pixelSize: TextSize.footnote; lineHeight: 1.4; maximumLineCount: 6 }
        }
    }

    Column {
        width: root.width
        Item { width: 1; height: 12 }
        SheetGrabHandle { textColor: root.textColor }
        Item { width: 1; height: 20 }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64; height: 64; radius: 32
            color: Brand.accentTint
            AppIcon { anchors.centerIn: parent; size: 32; source: "assets/icons/star.svg"; color: Brand.lime }
        }
        Item { width: 1; height: 16 }
        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.autoClaimRewards; color: root.textColor; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold }
        Item { width: 1; height: 16 }
        Column {
            x: 24
            width: parent.width - 48
            spacing: 16
            InfoRow { icon: "assets/icons/sparkle.svg"; title: L10n.automaticClaiming; description: L10n.automaticClaimingDesc; textColor: root.textColor; descriptionColor: root.descriptionColor }
            InfoRow { icon: "assets/icons/wallet.svg"; title: L10n.claimToWallet; description: L10n.claimToWalletDesc; textColor: root.textColor; descriptionColor: root.descriptionColor }
        }
        Item { width: 1; height: 24 }
        GlassButton {
            objectName: "autoClaimGotIt"
            x: 24
            width: parent.width - 48
            height: 52
            label: L10n.gotIt
            onClicked: root.close(undefined)
        }
        Item { width: 1; height: 16 }
    }
}
