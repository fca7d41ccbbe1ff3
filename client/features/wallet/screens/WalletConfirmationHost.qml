import QtQuick
import BrelmX.Ui
import BrelmX.App
import BrelmX.Wallet

// Opens the PIN sheet over the whole window whenever the wallet waits for the user's PIN. Each
// wallet surface that can ask places one; the first to hear the request opens the one sheet.
Item {
    id: root
    property AppShell shell: null
    readonly property WalletSecurityProvider security: shell ? WalletFeature.security(shell) : null
    Connections {
        target: root.security
        function onConfirmationRequested(reason) {
            const top = root.Window.window ? root.Window.window.contentItem : root;
            for (let i = 0; i < top.children.length; ++i)
                if (top.children[i].objectName === "walletPinSheet" && !top.children[i].closing) return;
            const controller = WalletFeature.createPinConfirmation(root.shell, null);
            const sheet = pinSheet.createObject(top, { controller: controller, reason: reason });
            sheet.forceActiveFocus();
            sheet.closed.connect(() => controller.destroy());
        }
    }
    Component { id: pinSheet; WalletPinSheet {} }
}
