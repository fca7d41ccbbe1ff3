import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The home page: the connection header with the connect switch, the server card, the offline and
// kill-switch banners, the status card and the quick actions. Every decision is the controller's
// (HomeController); the views show its values and hand it their taps.
Item {
    id: root
    objectName: "homeScreen"
    property AppShell shell: null
    property HomeController controller: shell ? shell.createHomeController(root) : null
    // Room the main shell's bar takes at the bottom.
    property real bottomInset: 96
    // Room the update banner takes at the top.
    readonly property real topInset: shell && shell.pageWrapper ? shell.pageWrapper.topInset : 0
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    // After the first frame.
    Timer { interval: 0; running: root.controller !== null; onTriggered: root.controller.start() }
    // The first-run coach marks over the page's controls, once its first frame is drawn.
    // Without a controller the server card asks for a server.
    property homeServerSummary emptyServerCard
    property HomeOnboarding onboarding: shell ? shell.createHomeOnboarding(root) : null
    Timer { interval: 0; running: root.onboarding !== null; onTriggered: root.onboarding.start() }

    readonly property bool connected: controller ? controller.connected : false
    readonly property bool connecting: controller ? controller.connecting : false
    readonly property bool disconnecting: controller ? controller.disconnecting : false
    readonly property bool busy: connecting || disconnecting

    readonly property color offlineMagenta: Brand.brandPink

    Rectangle { anchors.fill: parent; color: Brand.bg }

    Flickable {
        id: page
        objectName: "homeColumn"
        anchors.fill: parent
        anchors.topMargin: header.y + header.height + 12
        contentHeight: column.height + root.bottomInset
        clip: true
        Column {
            id: column
            x: 16
            width: page.width - 32
            spacing: 12

            Row {
                width: parent.width
                spacing: 12
                Column {
                    id: sideButtons
                    spacing: 10
                    HomeIconButton {
                        objectName: "homeProfileButton"
                        iconAsset: "assets/icons/user.svg"
                        onTapped: root.controller.openRoute("/profile")
                    }
                    HomeIconButton {
                        objectName: "homeInviteButton"
                        iconAsset: "assets/icons/gift.svg"
                        label: L10n.navInvite
                        onTapped: root.controller.openRoute("/referrals")
                    }
                }
                HomeServerCard {
                    objectName: "homeServerCard"
                    width: parent.width - sideButtons.width - 12
                    height: sideButtons.height
                    card: root.controller ? root.controller.serverCard : root.emptyServerCard
                    onTapped: root.controller.openServerList()
                }
            }

            HomeNoticeBanner {
                objectName: "homeNoInternet"
                width: parent.width
                visible: root.controller !== null && root.controller.noInternet
                iconAsset: "assets/icons/wifi_off.svg"
                tone: root.offlineMagenta
                title: L10n.connectedNoInternetTitle
                body: L10n.connectedNoInternetBody
                actionLabel: "Disconnect"
                actionObjectName: "homeNoInternetDisconnect"
                onActionTapped: root.controller.disconnect()
            }

            HomeNoticeBanner {
                objectName: "homeKillSwitchBlocking"
                width: parent.width
                visible: root.controller !== null && root.controller.killSwitchBlocking
                iconAsset: "assets/icons/shield.svg"
                tone: root.offlineMagenta
                title: L10n.killSwitchBlockingTitle
                body: L10n.killSwitchBlockingBody
                actionLabel: L10n.settingsTitle
                actionObjectName: "homeKillSwitchSettings"
                onActionTapped: root.controller.openRoute("/connection-settings")
            }

            HomeStatusCard {
                objectName: "homeStatusCard"
                width: parent.width
                controller: root.controller
            }

            Row {
                id: quickActions
                objectName: "homeQuickActions"
                width: parent.width
                spacing: 10
                readonly property real tileWidth: (width - 2 * spacing) / 3
                HomeQuickTile {
                    objectName: "homeQuickScanner"
                    width: quickActions.tileWidth
                    iconAsset: "assets/icons/radar.svg"
                    title: L10n.scanner
                    subtitle: L10n.networkScan
                    onTapped: root.controller.openRoute("/scanner")
                }
                HomeQuickTile {
                    objectName: "homeQuickDns"
                    width: quickActions.tileWidth
                    iconAsset: "assets/icons/global.svg"
                    title: L10n.smartDns
                    subtitle: L10n.streaming
                    onTapped: root.controller.openRoute("/dns-settings")
                }
                HomeQuickTile {
                    objectName: "homeQuickStaticIp"
                    width: quickActions.tileWidth
                    iconAsset: "assets/icons/location.svg"
                    title: L10n.staticIp
                    subtitle: L10n.dedicatedIp
                    onTapped: root.controller.openRoute("/static-ip")
                }
            }
        }
    }

    HomeConnectionHeader {
        id: header
        objectName: "homeHeader"
        x: 16
        y: 16 + root.topInset
        width: parent.width - 32
        controller: root.controller
    }

    // The Smart Connect progress, open exactly while the controller says so.
    property var openSheet: null
    Connections {
        target: root.controller
        function onSheetChanged() {
            if (root.controller.smartConnectSheetShowing && !root.openSheet) {
                root.openSheet = smartConnectSheet.createObject(root, { controller: root.controller, backdrop: page });
                root.openSheet.closed.connect(function() { root.openSheet = null; root.controller.smartConnectSheetClosed(); });
            } else if (!root.controller.smartConnectSheetShowing && root.openSheet) {
                root.openSheet.close(undefined);
            }
        }
    }
    Component {
        id: smartConnectSheet
        GlassSheet {
            id: sheet
            objectName: "smartConnectSheet"
            property HomeController controller: null
            dismissible: false
            Item {
                width: sheet.width
                height: progress.implicitHeight + 40
                SmartConnectProgress {
                    id: progress
                    x: 16
                    y: 16
                    width: sheet.width - 32
                    model: sheet.controller ? sheet.controller.smartConnectCard : null
                }
            }
        }
    }
}
