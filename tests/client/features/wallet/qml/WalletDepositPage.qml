import QtQuick
import BrelmX.Ui
import BrelmX.Wallet

// The deposit sheet over a page background.
Rectangle {
    id: page
    property var controller: null
    color: Brand.bg
    WalletDepositSheet { controller: page.controller }
}
