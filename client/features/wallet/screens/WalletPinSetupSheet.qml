import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Wallet

// Choosing the wallet PIN over its PinSetupController: 4 to 6 digits, Continue, the same digits
// again; it closes with true once the PIN is stored, with false from its close button.
GlassSheet {
    id: root
    objectName: "walletPinSetupSheet"
    property PinSetupController controller: null
    property GlassFeedbackHost feedback: null
    readonly property bool confirming: controller !== null && controller.confirming
    dismissible: false
    fitContent: true
    maxFraction: 0.85
    focus: true
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Keys.onPressed: (event) => {
        if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9) root.controller.digit(event.key - Qt.Key_0);
        else if (event.key === Qt.Key_Backspace) root.controller.backspace();
        else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) root.controller.continueToConfirm();
        else return;
        event.accepted = true;
    }
    Connections {
        target: root.controller
        function onClosed(stored) {
            if (stored && root.feedback) root.feedback.showGlassSnackBar(L10n.pinSetUpSuccessfully, "success");
            root.close(stored);
        }
    }
    Column {
        x: 20
        width: root.width - 40
        topPadding: 12
        bottomPadding: 24
        spacing: 18
        SheetGrabHandle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40; height: 4
            color: Brand.withOpacity(Brand.ink, 0.25)
        }
        WalletSheetHeader {
            objectName: "walletPinSetupHeader"
            width: parent.width
            icon: "assets/icons/lock.svg"
            title: root.confirming ? L10n.confirmPin : L10n.setUpPin
            subtitle: root.confirming ? L10n.enterPinAgain : L10n.createPinDigits
            closable: true
            onCloseRequested: root.controller.close()
        }
        WalletPinDots {
            anchors.horizontalCenter: parent.horizontalCenter
            filled: root.controller ? root.controller.entered : 0
        }
        AppText {
            objectName: "walletPinSetupError"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: text.length > 0
            text: !root.controller ? "" : root.controller.error.length > 0 ? root.controller.error
                                        : root.controller.errorKey.length > 0 ? L10n.text(root.controller.errorKey) : ""
            color: Brand.danger
            font.pixelSize: TextSize.footnote
            maximumLineCount: 8
        }
        WalletNumberPad {
            anchors.horizontalCenter: parent.horizontalCenter
            onDigit: (value) => root.controller.digit(value)
            onBackspace: root.controller.backspace()
        }
        BrandButton {
            objectName: "walletPinSetupContinue"
            width: parent.width
            visible: !root.confirming
            label: L10n.continue_
            enabled: root.controller !== null && root.controller.canContinue
            onClicked: root.controller.continueToConfirm()
        }
        GlassSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 28; height: 28
            color: Brand.navActive
            visible: root.controller !== null && root.controller.busy
        }
    }
}
