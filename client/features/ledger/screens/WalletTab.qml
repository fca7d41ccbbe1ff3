pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.Ledger
import BrelmX.Wallet as Wallet
import BrelmX.Referral as Referral
import BrelmX.Ads as Ads

// The main shell's wallet page as the window holds it: the ledger's wallet screen with the
// self-custodial wallet's card on its wallet page and the referral programme on its three
// referral pages.
WalletScreen {
    id: root
    adsManager: Ads.AdsFeature.manager(root.shell)
    function openDeposit() {
        if (!root.feedback) return;
        root.feedback.open(depositSheet, { controller: Wallet.WalletFeature.createDepositController(root.shell, null),
                                           feedback: root.feedback, shell: root.shell }, null);
    }
    Component { id: depositSheet; Wallet.WalletDepositSheet {} }
    // Not `openSheet`: that would replace the wallet screen's own, which opens the ledger's sheets.
    function openCardSheet(component, done) {
        if (root.feedback) root.feedback.open(component, { shell: root.shell, feedback: root.feedback }, done || null);
    }
    Component { id: sendSheet; Wallet.SendBrelmSheet {} }
    Component { id: claimSheet; Wallet.ClaimRewardsSheet {} }
    onReferralReloadRequested: Referral.ReferralFeature.loadAll(root.shell)

    onChainWalletCard: Component {
        Wallet.WalletCard {
            shell: root.shell
            feedback: root.feedback
            onDepositRequested: root.openDeposit()
            onHistoryRequested: root.openHistory()
            onSendRequested: root.openCardSheet(sendSheet)
            // Credits claimed there join the balance on this page.
            onClaimRequested: root.openCardSheet(claimSheet, function() { if (root.controller) root.controller.refresh(); })
            onSecurityRequested: Wallet.WalletFeature.openSecurity(root.shell)
        }
    }
    referralInvitePage: Component {
        Referral.ReferralScreen { shell: root.shell; feedback: root.feedback; embedded: true; initialTab: 0; topInset: root.topInset; bottomInset: root.bottomInset }
    }
    referralNetworkPage: Component {
        Referral.ReferralScreen {
            shell: root.shell; feedback: root.feedback; embedded: true; initialTab: 1; topInset: root.topInset; bottomInset: root.bottomInset
            onGoToInvite: root.switchToTab(2, true)
        }
    }
    referralLeadersPage: Component {
        Referral.ReferralScreen { shell: root.shell; feedback: root.feedback; embedded: true; initialTab: 2; topInset: root.topInset; bottomInset: root.bottomInset }
    }
}
