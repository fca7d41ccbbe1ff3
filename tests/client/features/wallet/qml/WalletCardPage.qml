import QtQuick
import BrelmX.Ui
import BrelmX.Wallet

// The wallet card on a page background, as the wallet page places it.
Rectangle {
    id: page
    property var controller: null
    property int deposits: 0
    color: Brand.bg
    WalletCard {
        objectName: "walletCardUnderTest"
        x: 16; y: 24
        width: page.width - 32
        controller: page.controller
        onDepositRequested: page.deposits += 1
    }
}
