import QtQuick
import BrelmX.Ui
import BrelmX.Wallet

// The send sheet over a page background, with the feedback host that opens its confirmation.
Rectangle {
    id: page
    property var controller: null
    property var results: []
    color: Brand.bg
    SendBrelmSheet { controller: page.controller; feedback: host; onClosed: (result) => page.results = page.results.concat([result]) }
    GlassFeedbackHost { id: host; z: 300 }
}
