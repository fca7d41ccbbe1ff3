pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Ledger

// The credit gift sheet of one opening. GiftSheetController looks the recipient up, checks
// the amount and sends; the sheet lays the form out and shows the success dialog.
GlassSheet {
    id: root
    objectName: "giftSheet"
    property GiftSheetController controller: null
    // A gift went through: the opener shows the success dialog with this line.
    signal sent(string message)
    property color green: Brand.lime
    property color red: Brand.danger
    readonly property bool ready: controller !== null
    readonly property color muted: Brand.sheetSecondaryText
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Connections {
        target: root.controller
        function onGiftSent(credits, recipient) {
            const text = root.controller.giftSentText(credits, recipient);
            root.sent(text);
            root.close(true);
        }
    }

    component Caption: AppText {
        color: root.textColor
        font.pixelSize: TextSize.body
        font.weight: Font.DemiBold
    }
    component Warning: AppText {
        width: parent ? parent.width : 0
        visible: text.length > 0
        color: root.red
        font.pixelSize: TextSize.footnote
        wrapMode: Text.Wrap
    }

    Flickable {
        id: scroller
        width: root.width
        height: Math.min(form.implicitHeight, root.height * 0.85)
        contentHeight: form.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: form
            x: 24
            width: root.width - 48
            topPadding: 12
            bottomPadding: 24
            spacing: 10
            SheetGrabHandle { textColor: root.textColor }
            Item { width: 1; height: 6 }
            Row {
                width: parent.width
                spacing: 14
                Rectangle {
                    width: 48; height: 48; radius: 14
                    color: Brand.brandPink
                    AppIcon { anchors.centerIn: parent; size: 24; source: "assets/icons/gift.svg"; color: Brand.onPink }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 62
                    spacing: 2
                    AppText { width: parent.width; text: L10n.giftServiceBalanceTitle; color: root.textColor; font.pixelSize: TextSize.headline; font.weight: Font.Bold; elide: Text.ElideRight }
                    AppText { width: parent.width; text: L10n.shareCreditsWithFriendsFamily; color: root.muted; font.pixelSize: TextSize.footnote; elide: Text.ElideRight; maximumLineCount: 1 }
                }
            }
            Item { width: 1; height: 4 }
            Rectangle {
                width: parent.width
                height: 56
                radius: 14
                color: Brand.withOpacity(root.green, 25 / 255)
                border.color: Brand.withOpacity(root.green, 70 / 255)
                AppText { anchors.left: parent.left; anchors.leftMargin: 16; anchors.verticalCenter: parent.verticalCenter; text: L10n.availableBalanceLabel; color: root.textColor; font.pixelSize: TextSize.body }
                AppText {
                    objectName: "giftAvailable"
                    anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter
                    text: (root.ready ? root.controller.availableText : "") + " " + L10n.creditsLabel
                    color: root.green; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold
                }
            }
            Item { width: 1; height: 4 }
            Caption { text: L10n.recipientLabelTransaction }
            LedgerField {
                objectName: "giftRecipient"
                iconAsset: "assets/icons/user.svg"
                hint: L10n.friendUsernameOrEmail
                ink: root.textColor
                accent: Brand.brandPink
                onEdited: (text) => root.controller.setRecipient(text)
                GlassSpinner {
                    objectName: "giftLookingUp"
                    width: 18; height: 18; stroke: 2
                    visible: root.ready && root.controller.recipientState === "lookingUp"
                    color: root.green
                }
                AppIcon {
                    objectName: "giftRecipientMark"
                    size: 20
                    visible: root.ready && (root.controller.recipientState === "found" || root.controller.recipientState === "notFound")
                    source: root.ready && root.controller.recipientState === "found" ? "assets/icons/check_circle.svg" : "assets/icons/close_circle.svg"
                    color: root.ready && root.controller.recipientState === "found" ? root.green : Brand.danger
                }
            }
            Rectangle {
                objectName: "giftRecipientChip"
                visible: root.ready && root.controller.recipientChip !== ""
                width: Math.min(parent.width, chipRow.implicitWidth + 24)
                height: 34
                radius: 17
                color: Brand.withOpacity(root.green, 30 / 255)
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 6
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; source: "assets/icons/user.svg"; color: root.green }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: root.ready ? root.controller.recipientChip : ""; color: root.green; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
                }
            }
            Warning { objectName: "giftNotFound"; text: root.ready && root.controller.showNotFound ? L10n.userNotFoundError : "" }
            Warning { objectName: "giftSelf"; text: root.ready && root.controller.showSelf ? L10n.cannotGiftToYourself : "" }
            Item { width: 1; height: 4 }
            Caption { text: L10n.creditsToGiftLabel }
            LedgerField {
                objectName: "giftAmount"
                numeric: true
                hint: root.ready ? root.controller.amountHint : ""
                ink: root.textColor
                accent: Brand.brandPink
                onEdited: (text) => root.controller.setAmount(text)
                AppText { text: L10n.creditsLabel; color: root.muted; font.pixelSize: TextSize.body }
            }
            Warning { objectName: "giftAmountMessage"; text: root.ready ? root.controller.amountMessage : "" }
            AppText {
                objectName: "giftLimits"
                width: parent.width
                visible: text.length > 0
                text: root.ready ? root.controller.limitsNote : ""
                color: root.muted; font.pixelSize: TextSize.small
                elide: Text.ElideRight; maximumLineCount: 1
            }
            Item { width: 1; height: 4 }
            Caption { text: L10n.messageOptionalLabel }
            LedgerField {
                id: messageField
                objectName: "giftMessage"
                multiLine: true
                maximumLength: root.ready ? root.controller.messageLimit : 200
                hint: L10n.personalMessageHint
                ink: root.textColor
                accent: Brand.brandPink
                onEdited: (text) => root.controller.setMessage(text)
                AppText { text: messageField.text.length + "/" + messageField.maximumLength; color: root.muted; font.pixelSize: TextSize.caption }
            }
            Item { width: 1; height: 4 }
            Rectangle {
                width: parent.width
                height: helpRow.implicitHeight + 24
                radius: 14
                color: Brand.withOpacity(Brand.brandPink, 25 / 255)
                Row {
                    id: helpRow
                    x: 14; y: 12
                    width: parent.width - 28
                    spacing: 10
                    AppIcon { size: 18; source: "assets/icons/gift.svg"; color: Brand.brandPink }
                    AppText { width: parent.width - 28; text: L10n.giftCreditsHelpNote; color: root.textColor; font.pixelSize: TextSize.footnote; wrapMode: Text.Wrap }
                }
            }
            Rectangle {
                objectName: "giftError"
                visible: root.ready && root.controller.errorMessage !== ""
                width: parent.width
                height: errorRow.implicitHeight + 24
                radius: 14
                color: Brand.withOpacity(root.red, 30 / 255)
                border.color: Brand.withOpacity(root.red, 90 / 255)
                Row {
                    id: errorRow
                    x: 14; y: 12
                    width: parent.width - 28
                    spacing: 10
                    AppIcon { size: 18; source: "assets/icons/danger.svg"; color: root.red }
                    AppText { objectName: "giftErrorText"; width: parent.width - 28; text: root.ready ? root.controller.errorMessage : ""; color: root.red; font.pixelSize: TextSize.footnote; wrapMode: Text.Wrap }
                }
            }
            Item { width: 1; height: 4 }
            Rectangle {
                id: sendButton
                objectName: "giftSend"
                readonly property bool active: root.ready && root.controller.canGift && !root.controller.sending
                width: parent.width
                height: 54
                radius: 16
                color: active ? Brand.brandPink : Brand.surface2
                scale: press.pressed ? 0.97 : 1
                Behavior on scale { NumberAnimation { duration: 100 } }
                AppText {
                    objectName: "giftSendLabel"
                    anchors.centerIn: parent
                    visible: !(root.ready && root.controller.sending)
                    text: root.ready ? root.controller.buttonLabel : L10n.gift
                    color: sendButton.active ? Brand.onPink : Brand.text3
                    font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold
                }
                GlassSpinner { anchors.centerIn: parent; visible: root.ready && root.controller.sending; width: 20; height: 20; stroke: 2; color: "white" }
                TapHandler { id: press; enabled: sendButton.active; onTapped: root.controller.send() }
            }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.serviceCreditsNoCashValue; color: root.muted; font.pixelSize: TextSize.small }
        }
    }
}
