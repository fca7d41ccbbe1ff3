import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Wallet

// The wallet page's send sheet over its SendBrelmController; it closes with true after Done on
// a submitted transfer and with nothing when dismissed.
GlassSheet {
    id: root
    objectName: "sendBrelmSheet"
    // From the wallet page the sheet asks the shell for its controller; tests hand one in.
    property AppShell shell: null
    property SendBrelmController controller: shell ? WalletFeature.createSendController(shell, root, "SendBrelmSheet") : null
    property GlassFeedbackHost feedback: null
    draggable: true
    fitContent: false
    fraction: 0.9
    minFraction: 0.5
    maxFraction: 0.9
    scroller: list
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    Timer { interval: 0; running: root.controller !== null; onTriggered: root.controller.load() }
    WalletConfirmationHost { shell: root.shell }
    Connections {
        target: root.controller
        function onConfirmed(amountText) {
            if (root.feedback) root.feedback.showGlassSnackBar(L10n.sentBrelmSuccessfully(amountText), "success");
        }
    }
    Flickable {
        id: list
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        interactive: false
        clip: true
        Column {
            id: column
            x: 20
            width: list.width - 40
            topPadding: 12
            spacing: 14
            SheetGrabHandle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 40; height: 4
                color: Brand.withOpacity(Brand.ink, 0.25)
            }
            SendBrelmForm {
                controller: root.controller
                feedback: root.feedback
                onFinished: root.close(true)
            }
        }
    }
}
