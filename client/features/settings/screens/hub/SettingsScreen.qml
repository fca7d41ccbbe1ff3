import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Settings

// The settings hub: six sections of glass cards under a floating header. It lays out and
// binds only; every decision is SettingsHubController's.
Item {
    id: root
    objectName: "settingsScreen"
    property AppShell shell: null
    // The main shell's page, which has no route to pop.
    property bool embedded: false
    property SettingsHubController controller: shell ? SettingsFeature.createHub(shell, root, embedded) : null
    // The window's sheets and snackbars; a page opened without one keeps its sheets to itself.
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    property real bottomInset: 0
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    readonly property bool ready: controller !== null
    // The hub reads its flags once per controller.
    property var startedController: null
    function startOnce() {
        if (!controller || startedController === controller) return;
        startedController = controller;
        controller.start();
    }
    Component.onCompleted: startOnce()
    onControllerChanged: startOnce()

    Connections {
        target: root.controller
        function onSnackbar(message, type, durationMs) { root.showSnackbar(message, type, durationMs); }
        function onLanguageSheetDone() { if (root.languageSheet) root.languageSheet.close(undefined); }
    }
    function showSnackbar(message, type, durationMs) {
        if (root.feedback) root.feedback.showGlassSnackBar(message, type, { duration: durationMs });
    }
    // Opens a sheet over the window (or over the page); returns it.
    function openSheet(component, properties) {
        if (root.feedback) return root.feedback.open(component, properties || {}, null);
        return component.createObject(root, properties || {});
    }
    property var languageSheet: null
    function openThemeSheet() {
        let sheet = null;
        sheet = openSheet(choiceSheet, {
            objectName: "themeSheet", title: L10n.selectTheme, entries: controller.themeChoices, rowPrefix: "themeChoice",
            choose: function(i) { root.controller.chooseTheme(i); sheet.close(undefined); }
        });
        return sheet;
    }
    function openLanguageSheet() {
        languageSheet = openSheet(choiceSheet, {
            objectName: "languageSheet", title: L10n.selectAppLanguage, entries: controller.languageChoices,
            rowPrefix: "languageChoice", maxListFraction: 0.75,
            choose: function(i) { root.controller.chooseLanguage(i); }
        });
        return languageSheet;
    }
    function openAutoClaimPicker() {
        let sheet = null;
        sheet = openSheet(choiceSheet, {
            objectName: "autoClaimSheet", title: L10n.autoClaim, entries: controller.autoClaimChoices, rowPrefix: "autoClaimChoice",
            choose: function(i) { sheet.close(undefined); root.controller.chooseAutoClaim(i); }
        });
        return sheet;
    }
    function openAutoClaimInfo() { return openSheet(autoClaimInfo, {}); }
    function openDebugLogs() {
        const sheet = openSheet(debugLogs, {});
        sheet.controller = SettingsFeature.createDebugLogSheet(sheet);
        sheet.controller.snackbar.connect(root.showSnackbar);
        sheet.controller.start();
        return sheet;
    }
    function confirmLogout() {
        if (!root.feedback) return;
        root.feedback.showGlassConfirmDialog(L10n.logout, L10n.logoutConfirm, "assets/icons/logout.svg", L10n.logout,
                                             L10n.cancel, { isDangerous: true, iconColor: Brand.danger },
                                             function(confirmed) { if (confirmed && root.controller) root.controller.logout(); });
    }
    Component { id: choiceSheet; ChoiceSheet {} }
    Component { id: autoClaimInfo; AutoClaimInfoSheet {} }
    Component { id: debugLogs; DebugLogsSheet {} }

    // The page colour under the list: the header frosts both, so no sharp row shows through it.
    Item {
        id: page
        anchors.fill: parent
        Rectangle { anchors.fill: parent; color: Brand.bg }

        Flickable {
            id: list
            objectName: "settingsList"
            anchors.fill: parent
            contentHeight: content.implicitHeight + 82 + root.topInset + Math.max(130, root.bottomInset)
            boundsBehavior: Flickable.DragAndOvershootBounds
            clip: true
            Column {
                id: content
                x: 20
                y: 82 + root.topInset
                width: parent.width - 40
                spacing: 12

                SettingsSectionHeader { objectName: "accountHeader"; label: L10n.account }
                GlassCard {
                    objectName: "accountCard"
                    width: parent.width; height: accountRows.implicitHeight
                    padding: 0; radius: 20
                    Column {
                        id: accountRows
                        width: parent.width
                        SettingTile { objectName: "profileRow"; icon: "assets/icons/user_rounded.svg"; title: L10n.profile; subtitle: root.ready ? root.controller.profileSubtitle : ""; onTapped: root.controller.openProfile(0) }
                        RowDivider {}
                        SettingTile { objectName: "devicesRow"; icon: "assets/icons/devices.svg"; title: L10n.devices; subtitle: L10n.manageConnectedDevices; onTapped: root.controller.openProfile(2) }
                        RowDivider {}
                        SettingTile { objectName: "securityRow"; icon: "assets/icons/shield.svg"; title: L10n.security; subtitle: L10n.accountSecurityPrivacy; onTapped: root.controller.openProfile(3) }
                    }
                }
                Item { width: 1; height: 12 }

                SettingsSectionHeader { objectName: "connectionHeader"; label: L10n.connection }
                GlassCard {
                    objectName: "connectionCard"
                    width: parent.width; height: connectionRows.implicitHeight
                    padding: 0; radius: 20
                    Column {
                        id: connectionRows
                        width: parent.width
                        SwitchTile { objectName: "autoConnectRow"; icon: "assets/icons/power.svg"; title: L10n.autoConnectOnStartup; subtitle: L10n.automaticallyConnectWhenAppStarts; value: root.ready && root.controller.autoConnect; onToggled: function(v) { root.controller.setAutoConnect(v); } }
                        RowDivider {}
                        SwitchTile { objectName: "killSwitchRow"; icon: "assets/icons/shield.svg"; title: L10n.killSwitch; subtitle: root.ready ? root.controller.killSwitchSubtitle : ""; value: root.ready && root.controller.killSwitch; onToggled: function(v) { root.controller.setKillSwitch(v); } }
                        RowDivider {}
                        SettingTile { objectName: "smartDnsRow"; icon: "assets/icons/server.svg"; title: L10n.smartDns; subtitle: L10n.configureCustomDnsServers; onTapped: root.controller.openRoute("/dns-settings") }
                        RowDivider {}
                        SwitchTile { objectName: "smartConnectRow"; icon: "assets/icons/dna.svg"; title: L10n.smartConnect; subtitle: root.ready ? root.controller.smartConnectSubtitle : ""; value: root.ready && root.controller.smartConnect; onToggled: function(v) { root.controller.setSmartConnect(v); } }
                        RowDivider {}
                        SettingTile { objectName: "protocolsRow"; icon: "assets/icons/routing.svg"; title: L10n.protocols; subtitle: L10n.configureVpnProtocols; onTapped: root.controller.openRoute("/connection-settings") }
                        RowDivider {}
                        SettingTile { objectName: "staticIpRow"; icon: "assets/icons/server.svg"; title: L10n.staticIp; subtitle: L10n.dedicatedIpPortForwarding; onTapped: root.controller.openRoute("/static-ip") }
                        RowDivider {}
                        SettingTile { objectName: "bridgeRow"; icon: "assets/icons/routing.svg"; title: L10n.bridgeMode; subtitle: L10n.multiHopForCensoredNetworks; onTapped: root.controller.openRoute("/bridge-settings") }
                        RowDivider {}
                        SettingTile { objectName: "splitTunnelingRow"; icon: "assets/icons/tuning.svg"; title: L10n.splitTunneling; subtitle: L10n.excludeAppsFromVpn; onTapped: root.controller.openRoute("/split-tunneling") }
                    }
                }
                Item { width: 1; height: 12 }

                SettingsSectionHeader { objectName: "networkHeader"; label: L10n.network }
                GlassCard {
                    width: parent.width; height: networkRows.implicitHeight
                    padding: 0; radius: 20
                    Column {
                        id: networkRows
                        width: parent.width
                        SettingTile { objectName: "scannerRow"; icon: "assets/icons/radar.svg"; title: L10n.networkScanner; subtitle: L10n.discoverDevicesOnNetwork; onTapped: root.controller.openRoute("/scanner") }
                    }
                }
                Item { width: 1; height: 12 }

                SettingsSectionHeader { objectName: "walletHeader"; label: L10n.navWallet }
                GlassCard {
                    objectName: "walletCard"
                    width: parent.width; height: walletRows.implicitHeight
                    padding: 0; radius: 20
                    Column {
                        id: walletRows
                        width: parent.width
                        SettingTile { objectName: "walletRow"; icon: "assets/icons/wallet.svg"; title: L10n.navWallet; subtitle: L10n.balanceTransactions; onTapped: root.controller.openWallet(0) }
                        RowDivider {}
                        SettingTile { objectName: "stakingRow"; icon: "assets/icons/lock.svg"; title: L10n.staking; subtitle: L10n.stakeTokensForRewards; onTapped: root.controller.openWallet(1) }
                        RowDivider {}
                        SettingTile { objectName: "rewardsRow"; icon: "assets/icons/medal.svg"; title: L10n.rewards; subtitle: L10n.watchAdsEarnBonuses; onTapped: root.controller.openWallet(2) }
                        RowDivider {}
                        SettingTile { objectName: "referralsRow"; icon: "assets/icons/gift.svg"; title: L10n.inviteAndEarn; subtitle: L10n.shareWithFriendsEarn; onTapped: root.controller.openRoute("/referrals") }
                        RowDivider {}
                        AutoClaimTile {
                            objectName: "autoClaimRow"
                            status: root.ready ? root.controller.autoClaimStatus : ""
                            label: root.ready ? root.controller.autoClaimLabel : ""
                            loading: root.ready && root.controller.autoClaimUpdating
                            onInfoTapped: root.openAutoClaimInfo()
                            onChooserTapped: root.openAutoClaimPicker()
                        }
                    }
                }
                Item { width: 1; height: 12 }

                SettingsSectionHeader { objectName: "appearanceHeader"; label: L10n.appearance }
                GlassCard {
                    width: parent.width; height: appearanceRows.implicitHeight
                    padding: 0; radius: 20
                    Column {
                        id: appearanceRows
                        width: parent.width
                        SettingTile { objectName: "themeRow"; icon: "assets/icons/brightness.svg"; title: L10n.theme; subtitle: root.ready ? root.controller.themeSubtitle : ""; onTapped: root.openThemeSheet() }
                        RowDivider {}
                        SettingTile { objectName: "languageRow"; icon: "assets/icons/global.svg"; title: L10n.appLanguage; subtitle: root.ready ? root.controller.languageSubtitle : ""; onTapped: root.openLanguageSheet() }
                    }
                }
                Item { width: 1; height: 12 }

                SettingsSectionHeader { objectName: "aboutHeader"; label: L10n.about }
                GlassCard {
                    width: parent.width; height: aboutRows.implicitHeight
                    padding: 0; radius: 20
                    Column {
                        id: aboutRows
                        width: parent.width
                        SettingTile { objectName: "legalRow"; icon: "assets/icons/document.svg"; title: L10n.legalRegulatory; subtitle: L10n.versionTermsPrivacyLicenses; onTapped: root.controller.openRoute("/legal") }
                        RowDivider {}
                        SettingTile { objectName: "supportRow"; icon: "assets/icons/help.svg"; title: L10n.helpSupport; subtitle: L10n.faqsArticlesContactSupport; onTapped: root.controller.openRoute("/support") }
                        RowDivider {}
                        SettingTile { objectName: "debugLogsRow"; icon: "assets/icons/info.svg"; title: L10n.debugLogs; subtitle: L10n.viewSendConnectionLogs; onTapped: root.openDebugLogs() }
                    }
                }
            }
        }
    }

    GlassPillHeader {
        objectName: "settingsHeader"
        width: parent.width
        topInset: root.topInset
        title: L10n.navSettings
        iconAsset: "assets/icons/settings.svg"
        iconColor: Brand.text3
        trailingIcon: "assets/icons/logout.svg"
        trailingColor: Brand.danger
        backdrop: page
        onBack: if (root.controller) root.controller.back()
        onTrailingTapped: root.confirmLogout()
    }
}
