import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Wallet

// The confirmation sheet's PIN step over its PinConfirmationController: this desktop has no
// device authentication, so it opens straight into the PIN, typed on the pad or the keyboard.
GlassSheet {
    id: root
    objectName: "walletPinSheet"
    property PinConfirmationController controller: null
    property string title: L10n.authenticationRequired
    property string reason: ""
    dismissible: false
    fitContent: true
    focus: true
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Keys.onPressed: (event) => {
        if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9) root.controller.digit(event.key - Qt.Key_0);
        else if (event.key === Qt.Key_Backspace) root.controller.backspace();
        else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) root.controller.verify();
        else return;
        event.accepted = true;
    }
    Connections {
        target: root.controller
        function onClosed(confirmed) { root.close(confirmed); }
    }
    Column {
        x: 20
        width: root.width - 40
        topPadding: 12
        bottomPadding: 24
        spacing: 16
        SheetGrabHandle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40; height: 4
            color: Brand.withOpacity(Brand.ink, 0.25)
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64; height: 64; radius: 32
            color: Brand.withOpacity(Brand.navActive, 0.15)
            AppIcon { anchors.centerIn: parent; source: "assets/icons/lock.svg"; size: 28; color: Brand.navActive }
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            color: Brand.ink
            font.pixelSize: TextSize.headline
            font.weight: Font.Bold
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.enterPinToContinue
            color: Brand.mutedStrong
            font.pixelSize: TextSize.body
            maximumLineCount: 6
            wrapMode: Text.WordWrap
        }
        WalletPinDots {
            objectName: "walletPinDots"
            anchors.horizontalCenter: parent.horizontalCenter
            filled: root.controller ? root.controller.entered : 0
        }
        AppText {
            objectName: "walletPinError"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: text.length > 0
            text: root.controller && root.controller.errorKey.length > 0 ? L10n.text(root.controller.errorKey) : ""
            color: Brand.danger
            font.pixelSize: TextSize.footnote
            maximumLineCount: 6
            wrapMode: Text.WordWrap
        }
        WalletNumberPad {
            anchors.horizontalCenter: parent.horizontalCenter
            onDigit: (value) => root.controller.digit(value)
            onBackspace: root.controller.backspace()
        }
        Row {
            width: parent.width
            spacing: 12
            BrandButton {
                objectName: "walletPinCancel"
                width: (parent.width - 12) / 2
                variant: "secondary"
                label: L10n.cancel
                onClicked: root.controller.cancel()
            }
            BrandButton {
                objectName: "walletPinVerify"
                width: (parent.width - 12) / 2
                label: L10n.verify
                enabled: root.controller ? root.controller.canVerify : false
                loading: root.controller ? root.controller.busy : false
                onClicked: root.controller.verify()
            }
        }
    }
}
