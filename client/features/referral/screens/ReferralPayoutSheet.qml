import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Referral

// The payout request: the balance, an optional wallet address (blank: the saved wallet) and
// the request button, which waits for the provider. An address the wallet's rule refuses
// shows its error here and sends nothing; a request's outcome closes the sheet.
GlassSheet {
    id: root
    objectName: "referralPayoutSheet"
    property ReferralScreenController controller: null
    readonly property var sheet: controller ? controller.payoutSheet : ({})
    readonly property bool busy: sheet.busy === true
    fitContent: true
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Connections {
        target: root.controller
        function onPayoutSheetClosed() { root.close(undefined); }
    }
    Column {
        x: 24
        width: root.width - 48
        topPadding: 12
        bottomPadding: 24
        spacing: 16
        SheetGrabHandle { textColor: root.textColor }
        Row {
            spacing: 10
            AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/wallet.svg"; size: 24; color: Brand.navActive }
            AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.requestPayout; color: root.textColor; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold }
        }
        Rectangle {
            width: parent.width
            height: 56
            radius: 12
            color: Brand.withOpacity(Brand.navActive, 0.12)
            AppText { anchors.left: parent.left; anchors.leftMargin: 16; anchors.verticalCenter: parent.verticalCenter; text: L10n.referralAvailableToWithdraw; color: root.textColor; font.pixelSize: TextSize.body }
            AppText { objectName: "referralPayoutAvailable"; anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter; text: root.sheet.available || ""; color: Brand.navActive; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
        }
        Column {
            width: parent.width
            spacing: 6
            AppText { text: L10n.referralWalletAddressOptional; color: Brand.mutedStrong; font.pixelSize: TextSize.small }
            Rectangle {
                width: parent.width
                height: 52
                radius: 12
                color: "transparent"
                border.width: 1
                border.color: (root.sheet.fieldError || "").length > 0 ? Brand.danger : (address.activeFocus ? Brand.navActive : Brand.withOpacity(root.textColor, 0.25))
                AppIcon { id: fieldIcon; anchors.left: parent.left; anchors.leftMargin: 14; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/wallet.svg"; size: 20; color: Brand.mutedStrong }
                TextInput {
                    id: address
                    objectName: "referralPayoutAddress"
                    anchors.left: fieldIcon.right; anchors.leftMargin: 10
                    anchors.right: parent.right; anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    color: root.textColor
                    font.pixelSize: TextSize.body
                    clip: true
                    // An address is Latin whatever the language.
                    horizontalAlignment: TextInput.AlignLeft
                    LayoutMirroring.enabled: false
                    cursorDelegate: Rectangle { width: 2; color: Brand.navActive }
                    AppText { anchors.fill: parent; visible: address.text.length === 0; text: L10n.referralLeaveBlankToUseSavedWallet; color: Brand.withOpacity(root.textColor, 0.4); font.pixelSize: TextSize.body; elide: Text.ElideRight }
                }
            }
            AppText { objectName: "referralPayoutError"; visible: text.length > 0; text: root.sheet.fieldError || ""; color: Brand.danger; font.pixelSize: TextSize.small }
        }
        GlassButton {
            objectName: "referralPayoutSubmit"
            width: parent.width
            enabled: !root.busy
            label: root.busy ? "" : L10n.requestPayout
            onClicked: root.controller.submitPayout(address.text)
            GlassSpinner { anchors.centerIn: parent; visible: root.busy; width: 20; height: 20; stroke: 2; color: "white" }
        }
    }
}
