import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Wallet

// The page "/wallet/send-brelm": the send form on a page of its own with a back button, the
// gas limit of the estimate and the Base network note. Back leaves it at any time; a transfer
// under way goes on.
Item {
    id: root
    objectName: "sendBrelmScreen"
    // On a route the screen asks the shell for its controller; tests hand it in.
    property AppShell shell: null
    property SendBrelmController controller: shell ? WalletFeature.createSendController(shell, root, "SendBrelmScreen") : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    signal leaveRequested()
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
    function leave() {
        if (root.shell) root.shell.leavePage();
        else root.leaveRequested();
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    Flickable {
        id: list
        objectName: "sendBrelmScreenList"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + column.y + 40
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            x: 20
            y: root.topInset + 80
            width: list.width - 40
            spacing: 14
            SendBrelmForm {
                controller: root.controller
                feedback: root.feedback
                fullPage: true
                onFinished: root.leave()
            }
        }
    }

    // The bar's only control is the back button: the page's heading is in the form.
    GlassFloatingHeader {
        objectName: "sendBrelmHeader"
        width: parent.width
        topInset: root.topInset
        backdrop: list
        title: ""
        onBack: root.leave()
    }
}
