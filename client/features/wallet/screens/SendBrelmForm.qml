import QtQuick
import QtQuick.Controls
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Wallet

// The send form the sheet and the page share over a SendBrelmController: the balances, the
// recipient and the amount, the fee estimate, the warnings, the send button and, once the node
// took the transfer, its status. The page (`fullPage`) also shows the gas limit and the Base
// network note.
Column {
    id: root
    property SendBrelmController controller: null
    property GlassFeedbackHost feedback: null
    property bool fullPage: false
    readonly property bool ready: controller !== null
    // Done on the status view.
    signal finished()
    width: parent ? parent.width : 0
    spacing: 14

    function openConfirmation() {
        const answered = (result) => { if (root.ready) root.controller.confirm(result === true); };
        let sheet = null;
        if (root.feedback) {
            sheet = root.feedback.open(dialog, {}, answered);
        } else {
            sheet = dialog.createObject(root.Window.window ? root.Window.window.contentItem : root, {});
            sheet.closed.connect(answered);
        }
        // Bound, so the dialog follows a change of language while it is open.
        sheet.title = Qt.binding(() => L10n.sendBrelmDialogTitle);
        sheet.description = Qt.binding(() => L10n.sendBrelmDialogDescription);
        sheet.details = Qt.binding(() => root.ready ? root.controller.confirmationDetails : []);
        sheet.warning = Qt.binding(() => L10n.transactionCannotBeReversed);
        sheet.confirmText = Qt.binding(() => L10n.sendBrelmAmountButton(root.ready ? root.controller.amountText : ""));
    }
    Component { id: dialog; TransactionConfirmationDialog {} }

    // The page's own heading; the sheet has its header line.
    Column {
        visible: root.fullPage
        width: parent.width
        spacing: 10
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64; height: 64; radius: 32
            color: Brand.withOpacity(Brand.navActive, 0.15)
            AppIcon { anchors.centerIn: parent; source: "assets/icons/arrow_up.svg"; size: 30; color: Brand.navActive }
        }
        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; textStyle: "h2"; text: L10n.sendBrelm; color: Brand.ink; font.pixelSize: TextSize.displaySmall }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.sendBrelmDialogDescription
            color: Brand.mutedStrong
            font.pixelSize: TextSize.body
            maximumLineCount: 6
            wrapMode: Text.WordWrap
        }
    }
    WalletSheetHeader {
        visible: !root.fullPage
        width: parent.width
        icon: "assets/icons/arrow_up.svg"
        title: L10n.sendBrelm
        subtitle: L10n.sendBrelmDialogDescription
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: badge.width + 24; height: 28; radius: 14
        color: Brand.withOpacity(Brand.pinkInk, 0.12)
        Row {
            id: badge
            anchors.centerIn: parent
            spacing: 6
            Rectangle { width: 8; height: 8; radius: 4; anchors.verticalCenter: parent.verticalCenter; color: Brand.pinkInk }
            AppText { text: L10n.baseMainnet; color: Brand.pinkInk; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
        }
    }

    TransactionStatusView {
        objectName: "sendBrelmStatus"
        visible: root.ready && root.controller.submitted
        status: root.ready ? root.controller.receiptStatus : "pending"
        txHash: root.ready ? root.controller.txHash : ""
        confirmedText: root.ready ? L10n.sentBrelmSuccessfully(root.controller.amountText) : ""
        onDoneClicked: root.finished()
    }

    Column {
        objectName: "sendBrelmFields"
        visible: root.ready && !root.controller.submitted
        width: parent.width
        spacing: 14

        GlassCard {
            id: balanceCard
            width: parent.width
            padding: 16
            Column {
                width: balanceCard.width - 2 * balanceCard.padding
                spacing: 4
                AppText { objectName: "sendBrelmBalanceLabel"; width: parent.width; text: L10n.yourBalance; color: Brand.mutedStrong; font.pixelSize: TextSize.footnote }
                AppText {
                    objectName: "sendBrelmBalance"
                    width: parent.width
                    textStyle: "heading"
                    text: (root.ready ? root.controller.brelmBalanceText : "") + " " + L10n.brelmCurrency
                    color: Brand.ink
                    font.pixelSize: TextSize.displayMedium
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 14
                }
                Row {
                    // At the reading edge: a right-to-left layout mirrors the anchor.
                    anchors.left: parent.left
                    spacing: 6
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/fuel.svg"; size: 14; color: Brand.mutedStrong }
                    AppText { text: L10n.ethForGasBalance(root.ready ? root.controller.ethBalanceText : ""); color: Brand.mutedStrong; font.pixelSize: TextSize.footnote }
                }
            }
        }

        AppText { objectName: "sendBrelmAddressHeading"; width: parent.width; textStyle: "title"; text: L10n.recipientAddress; color: Brand.ink; font.pixelSize: TextSize.callout }
        Column {
            width: parent.width
            spacing: 4
            TextField {
                id: addressField
                objectName: "sendBrelmAddress"
                width: parent.width
                height: 52
                // Addresses read left to right in every language; the paste button stays at the end.
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true
                horizontalAlignment: Text.AlignLeft
                text: root.ready ? root.controller.address : ""
                onTextEdited: if (root.ready) root.controller.address = text
                placeholderText: "0x..."
                placeholderTextColor: Brand.mutedStrong
                color: Brand.ink
                font.family: Brand.fontMono
                font.pixelSize: TextSize.body
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                leftPadding: 14
                rightPadding: 48
                background: Rectangle {
                    radius: 12
                    color: Brand.faintStrong
                    border.width: addressField.activeFocus ? 2 : 1
                    border.color: addressField.activeFocus ? Brand.success : Brand.withOpacity(Brand.ink, 0.12)
                }
                Item {
                    objectName: "sendBrelmPaste"
                    width: 40; height: 40
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    AppIcon { anchors.centerIn: parent; source: "assets/icons/paste.svg"; size: 20; color: Brand.navActive }
                    TapHandler { onTapped: if (root.ready) root.controller.pasteAddress() }
                    HoverHandler { id: pasteHover }
                    ToolTip.visible: pasteHover.hovered
                    ToolTip.text: L10n.paste
                }
            }
            AppText {
                objectName: "sendBrelmAddressError"
                visible: text.length > 0
                width: parent.width
                text: root.ready && root.controller.addressErrorKey.length > 0 ? L10n.text(root.controller.addressErrorKey) : ""
                color: Brand.danger
                font.pixelSize: TextSize.small
            }
        }

        AppText { objectName: "sendBrelmAmountHeading"; width: parent.width; textStyle: "title"; text: L10n.amountLabel; color: Brand.ink; font.pixelSize: TextSize.callout }
        Column {
            width: parent.width
            spacing: 4
            TextField {
                id: amountField
                objectName: "sendBrelmAmount"
                width: parent.width
                height: 58
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true
                horizontalAlignment: Text.AlignLeft
                text: root.ready ? root.controller.amount : ""
                onTextEdited: if (root.ready) root.controller.amount = text
                placeholderText: L10n.amountHint
                placeholderTextColor: Brand.mutedStrong
                color: Brand.ink
                font.family: Brand.fontSans
                font.pixelSize: TextSize.headlineLarge
                font.weight: Font.DemiBold
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                leftPadding: 14
                rightPadding: 70
                background: Rectangle {
                    radius: 12
                    color: Brand.faintStrong
                    border.width: amountField.activeFocus ? 2 : 1
                    border.color: amountField.activeFocus ? Brand.success : Brand.withOpacity(Brand.ink, 0.12)
                }
                Item {
                    objectName: "sendBrelmMax"
                    width: 60; height: 40
                    anchors.right: parent.right
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    AppText { anchors.centerIn: parent; text: L10n.max; color: Brand.navActive; font.pixelSize: TextSize.body; font.weight: Font.Bold }
                    TapHandler { onTapped: if (root.ready) root.controller.setMaxAmount() }
                }
            }
            AppText {
                objectName: "sendBrelmAmountError"
                visible: text.length > 0
                width: parent.width
                text: root.ready && root.controller.amountErrorKey.length > 0 ? L10n.text(root.controller.amountErrorKey) : ""
                color: Brand.danger
                font.pixelSize: TextSize.small
            }
        }

        GlassSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 22; height: 22
            color: Brand.navActive
            visible: root.ready && root.controller.estimating
        }
        GlassCard {
            id: feeCard
            objectName: "sendBrelmFee"
            visible: root.ready && !root.controller.estimating && root.controller.hasEstimate
            width: parent.width
            padding: 14
            Column {
                width: feeCard.width - 2 * feeCard.padding
                spacing: 10
                Item {
                    width: parent.width
                    height: feeLabel.height
                    // The label at the reading edge, the value at the other, never over each other.
                    Row {
                        id: feeLabel
                        objectName: "sendBrelmFeeLabel"
                        anchors.left: parent.left
                        spacing: 6
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/fuel.svg"; size: 14; color: Brand.mutedStrong }
                        AppText {
                            width: Math.min(implicitWidth, feeCard.width - 2 * feeCard.padding - feeValue.implicitWidth - 32)
                            text: L10n.networkFeeRoughEstimate; color: Brand.mutedStrong; font.pixelSize: TextSize.footnote
                        }
                    }
                    AppText {
                        id: feeValue
                        objectName: "sendBrelmFeeValue"
                        anchors.right: parent.right
                        text: root.ready ? root.controller.feeText : ""
                        color: Brand.ink
                        font.pixelSize: TextSize.footnote
                        font.weight: Font.DemiBold
                    }
                }
                Item {
                    visible: root.fullPage
                    width: parent.width
                    height: gasLabel.height
                    AppText {
                        id: gasLabel
                        objectName: "sendBrelmGasLabel"
                        anchors.left: parent.left
                        width: Math.min(implicitWidth, parent.width - gasValue.implicitWidth - 12)
                        text: L10n.gasLimit; color: Brand.mutedStrong; font.pixelSize: TextSize.footnote
                    }
                    AppText {
                        id: gasValue
                        objectName: "sendBrelmGasLimit"
                        anchors.right: parent.right
                        text: root.ready ? root.controller.gasLimitText : ""
                        color: Brand.ink
                        font.pixelSize: TextSize.footnote
                        font.weight: Font.DemiBold
                    }
                }
            }
        }

        WalletNoticeBox {
            objectName: "sendBrelmBaseNote"
            visible: root.fullPage
            tint: Brand.pinkInk
            icon: "assets/icons/info.svg"
            text: L10n.onlySendBrelmOnBase
        }
        WalletNoticeBox {
            tint: Brand.pinkInk
            icon: "assets/icons/warning_triangle.svg"
            text: L10n.transactionCannotBeReversed
        }
        WalletNoticeBox {
            objectName: "sendBrelmError"
            visible: root.ready && (root.controller.errorKey.length > 0 || root.controller.errorText.length > 0)
            tint: Brand.danger
            icon: "assets/icons/error.svg"
            text: !root.ready ? "" : root.controller.errorKey.length > 0 ? L10n.text(root.controller.errorKey) : root.controller.errorText
        }
        BrandButton {
            objectName: "sendBrelmSend"
            width: parent.width
            label: L10n.sendBrelmButton
            iconAsset: "assets/icons/arrow_up.svg"
            loading: root.ready && root.controller.sending
            onClicked: if (root.ready && root.controller.send()) root.openConfirmation()
        }
    }
}
