import QtQuick
import BrelmX.Ui
import BrelmX.App
import BrelmX.Wallet

// Opens the onboarding sheet over the feedback host; `done` hears true once a wallet exists.
QtObject {
    id: root
    property AppShell shell: null
    property GlassFeedbackHost feedback: null
    function open(done) {
        const controller = shell && feedback ? WalletFeature.createOnboarding(shell, null) : null;
        if (!controller) return false;
        const sheet = feedback.open(onboardingSheet, { controller: controller, feedback: feedback },
                                    (result) => { if (done) done(result === true); });
        sheet.closed.connect(() => controller.destroy());
        return true;
    }
    readonly property Component onboardingSheet: Component { WalletOnboardingSheet {} }
}
