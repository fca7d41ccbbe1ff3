import QtQuick
import BrelmX.Ui
import BrelmX.Wallet

// The PIN set-up sheet over a page background; `answers` lists how it closed.
Rectangle {
    id: page
    property var controller: null
    property var answers: []
    color: Brand.bg
    WalletPinSetupSheet {
        controller: page.controller
        onClosed: (result) => page.answers = page.answers.concat([result])
    }
}
