import QtQuick
import BrelmX.Ui
import BrelmX.Wallet

// The PIN sheet over a page background; `answers` lists how it closed.
Rectangle {
    id: page
    property var controller: null
    property var answers: []
    color: Brand.bg
    WalletPinSheet {
        controller: page.controller
        reason: "Authenticate to sign transaction"
        onClosed: (result) => page.answers = page.answers.concat([result])
    }
}
