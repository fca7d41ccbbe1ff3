import QtQuick
import BrelmX.Ui
import BrelmX.Wallet

// The wallet security page with a feedback host; `backs` counts how often it closed.
Rectangle {
    id: page
    property var controller: null
    property int backs: 0
    color: Brand.bg
    WalletSecurityScreen {
        anchors.fill: parent
        controller: page.controller
        feedback: host
        onBack: page.backs += 1
    }
    GlassFeedbackHost { id: host; z: 200 }
}
