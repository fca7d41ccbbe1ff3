import QtQuick
import BrelmX.Ui
import BrelmX.Wallet

// The claim sheet over a page background.
Rectangle {
    id: page
    property var controller: null
    property var results: []
    color: Brand.bg
    ClaimRewardsSheet { controller: page.controller; onClosed: (result) => page.results = page.results.concat([result]) }
}
