import QtQuick
import BrelmX.Ui
import BrelmX.Wallet

// The onboarding sheet over a page background, with a feedback host for the PIN set-up sheet
// and the snackbars; `results` lists how it closed.
Rectangle {
    id: page
    property var controller: null
    property var results: []
    color: Brand.bg
    WalletOnboardingSheet {
        controller: page.controller
        feedback: host
        onClosed: (result) => page.results = page.results.concat([result === true])
    }
    // Above the sheet, as the window's host is above every page.
    GlassFeedbackHost { id: host; z: 200 }
}
