import QtQuick
import BrelmX.Ui
import BrelmX.Wallet

// The backup page with a feedback host; `results` lists how it closed.
Rectangle {
    id: page
    property var controller: null
    property var results: []
    color: Brand.bg
    CloudBackupScreen {
        anchors.fill: parent
        controller: page.controller
        feedback: host
        onBack: (saved) => page.results = page.results.concat([saved])
    }
    GlassFeedbackHost { id: host; z: 200 }
}
