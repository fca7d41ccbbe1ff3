import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Profile

// The account screen over its ProfileScreenController: a floating header (back, the tab's
// icon, title and action), the current tab in a scroll view with pull-to-refresh and a
// floating bar of the four tabs.
Item {
    id: root
    objectName: "profileScreen"
    // On a route the screen asks the shell for its controller; tests hand it in.
    property AppShell shell: null
    property int initialTab: 0
    property ProfileScreenController controller: shell ? ProfileFeature.createController(shell, root, initialTab) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    readonly property bool ready: controller !== null
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.screenShown() }
    Connections {
        target: root.controller
        function onLogoutConfirmRequested() {
            if (!root.feedback) return;
            root.feedback.showGlassConfirmDialog(L10n.logout, L10n.logoutConfirm, "assets/icons/logout.svg", L10n.logout,
                                                 L10n.cancel, { isDangerous: true, iconColor: Brand.pinkInk },
                                                 function(confirmed) { if (confirmed && root.ready) root.controller.confirmLogout(); });
        }
        function onRefreshFinished() { scroller.refreshing = false; }
        function onCommunicationLanguageSelectorRequested() {
            if (root.feedback) root.feedback.open(languageSheet, { controller: root.controller }, null);
        }
        function onCommunicationLanguageSet(message) {
            if (root.feedback) root.feedback.showGlassSnackBar(message, "success");
        }
        function onEditSheetRequested(kind) {
            const sheet = root.feedback ? root.controller.editSheet(kind) : null;
            if (!sheet) return;
            sheet.snackbar.connect(function(message, type) { if (root.feedback) root.feedback.showGlassSnackBar(message, type); });
            root.feedback.open(editSheet, { sheet: sheet, feedback: root.feedback }, null);
        }
    }
    Component { id: editSheet; ProfileEditSheetView {} }
    Component { id: languageSheet; ProfileLanguageSheet {} }
    Component { id: passkeySheet; ProfilePasskeySheet {} }
    Connections {
        target: root.ready ? root.controller.securityTab : null
        function onSheetRequested(sheet) {
            if (!root.feedback) return;
            const component = Qt.createComponent("qrc:/qt/qml/BrelmX/" + sheet + ".qml");
            root.feedback.open(component, { controller: root.controller.securityTab.sheetController(sheet) }, null);
        }
        function onPasskeyNameRequested() {
            if (!root.feedback) return;
            root.feedback.open(passkeySheet, { model: root.controller.securityTab }, function(name) {
                if (typeof name === "string" && root.ready) root.controller.securityTab.addPasskey(name);
            });
        }
        function onSnackbar(message, isError) {
            if (root.feedback) root.feedback.showGlassSnackBar(message, isError ? "error" : "success");
        }
        function onBusyChanged(busy) {
            if (root.progress.close) root.progress.close();
            root.progress = { close: busy && root.feedback ? root.feedback.showGlassProgress("", "") : null };
        }
        function onRenameRequested(id, currentName) {
            if (!root.feedback) return;
            root.feedback.showGlassInputDialog(L10n.renamePasskey, L10n.enterNewName, L10n.enterNewName, "assets/icons/key.svg",
                                               currentName, L10n.rename, L10n.cancel,
                                               function(name) { if (name !== undefined && root.ready) root.controller.securityTab.rename(id, name); });
        }
        function onDeleteConfirmRequested(id, message) {
            if (!root.feedback) return;
            root.feedback.showGlassConfirmDialog(L10n.deletePasskey, message, "assets/icons/trash_bin.svg", L10n.delete_,
                                                 L10n.cancel, { isDangerous: true, iconColor: Brand.danger },
                                                 function(confirmed) { if (confirmed && root.ready) root.controller.securityTab.confirmDelete(id); });
        }
        function onSignOutAllConfirmRequested() {
            if (!root.feedback) return;
            root.feedback.showGlassConfirmDialog(L10n.signOutAllDevices, L10n.signOutAllDevicesConfirm, "assets/icons/logout.svg",
                                                 L10n.signOutAll, L10n.cancel, { isDangerous: true, iconColor: Brand.pinkInk },
                                                 function(confirmed) { if (confirmed && root.ready) root.controller.securityTab.confirmSignOutAll(); });
        }
        function onDeleteAccountConfirmRequested(message) {
            if (!root.feedback) return;
            root.feedback.showGlassConfirmDialog(L10n.deleteAccount, message, "assets/icons/danger.svg", L10n.deleteForever,
                                                 L10n.cancel, { isDangerous: true, iconColor: Brand.danger },
                                                 function(confirmed) { if (confirmed && root.ready) root.controller.securityTab.confirmDeleteAccount(); });
        }
        function onDeleteAccountFailed(title, message) {
            if (root.feedback) root.feedback.showGlassAlert(message, title, null);
        }
    }
    Connections {
        target: root.ready ? root.controller.planTab : null
        function onSnackbar(message, isError) {
            if (root.feedback) root.feedback.showGlassSnackBar(message, isError ? "error" : "success");
        }
    }
    // Closes the spinner the security tab asked for.
    property var progress: ({ close: null })
    Connections {
        target: root.ready ? root.controller.devicesTab : null
        function onRemoveConfirmRequested(id, message) {
            if (!root.feedback) return;
            root.feedback.showGlassConfirmDialog(L10n.removeDevice, message, "assets/icons/devices.svg", L10n.remove,
                                                 L10n.cancel, { isDangerous: true, iconColor: Brand.danger },
                                                 function(confirmed) { if (confirmed && root.ready) root.controller.devicesTab.confirmRemove(id); });
        }
        function onRemoveFinished(success, message) {
            if (root.feedback) root.feedback.showGlassSnackBar(message, success ? "success" : "error");
        }
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    // Signed out while the screen is open.
    Column {
        objectName: "profileNotLoggedIn"
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 10
        visible: root.ready && !root.controller.signedIn
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72; height: 72; radius: 20
            color: Brand.faint
            AppIcon { anchors.centerIn: parent; source: "assets/icons/user.svg"; size: 32; color: Brand.muted }
        }
        AppText {
            width: parent.width; horizontalAlignment: Text.AlignHCenter
            text: L10n.notLoggedIn; color: Brand.ink; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold
        }
        AppText {
            width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
            text: L10n.pleaseLogInToViewProfile; color: Brand.muted; font.pixelSize: TextSize.body
        }
    }

    GlassPageScroller {
        id: scroller
        objectName: "profileScroller"
        property bool refreshing: false
        anchors.fill: parent
        visible: root.ready && root.controller.signedIn
        topBar: header
        bottomBar: bar
        contentHeight: content.height
        onDragEnded: if (pulled > 80 && !refreshing && root.ready) { refreshing = true; root.controller.pullToRefresh(); }
        GlassSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            y: scroller.pulled - 40
            width: 24; height: 24
            visible: scroller.refreshing
            color: Brand.navActive
        }
        Column {
            id: content
            x: 16
            width: scroller.width - 32
            ProfileTab {
                width: parent.width
                visible: root.ready && (root.controller.currentTab < 1 || root.controller.currentTab > 3)
                controller: root.controller
                onAccountAction: function(action) { root.controller.accountRowTapped(action); }
            }
            ProfileDevicesTab {
                width: parent.width
                visible: root.ready && root.controller.currentTab === 2
                model: root.controller.devicesTab
                onRemoveTapped: function(id) { root.controller.devicesTab.removeTapped(id); }
            }
            ProfileSecurityTab {
                width: parent.width
                visible: root.ready && root.controller.currentTab === 3
                model: root.controller.securityTab
                onAddPasskeyTapped: root.controller.securityTab.addTapped()
            }
            ProfilePlanTab {
                width: parent.width
                visible: root.ready && root.controller.currentTab === 1
                model: root.controller.planTab
            }
        }
    }

    // The header and the tab bar take every press on them: none reaches the rows scrolled beneath.
    MouseArea { anchors.fill: header }
    MouseArea { anchors.fill: bar; visible: bar.visible }

    // The header: back, and the tab's pill with its action at the end.
    Row {
        id: header
        objectName: "profileHeader"
        x: 16
        y: root.topInset + 12
        width: root.width - 32
        spacing: 10
        GlassCircleButton {
            objectName: "profileBack"
            width: 48; height: 48
            iconAsset: RtlHelper.getBackArrowSvg(L10n.rtl)
            onClicked: if (root.ready) root.controller.back()
        }
        GlassContainer {
            width: header.width - 58
            height: 48
            radius: 24
            padding: 0
            AppIcon {
                id: tabIcon
                anchors.left: parent.left; anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                source: root.ready ? root.controller.headerIcon : ""
                size: 20
                color: Brand.navActive
            }
            AppText {
                objectName: "profileTitle"
                anchors.left: tabIcon.right; anchors.leftMargin: 10
                anchors.right: action.left; anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignLeft
                text: root.ready ? root.controller.title : ""
                color: Brand.ink
                font.pixelSize: TextSize.subtitle
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            AppIcon {
                id: action
                objectName: "profileHeaderAction"
                readonly property string kind: root.ready ? root.controller.headerAction : ""
                anchors.right: parent.right; anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                visible: kind.length > 0
                source: kind === "logout" ? "assets/icons/logout.svg" : "assets/icons/qr_scan.svg"
                size: 22
                color: kind === "logout" ? Brand.danger : Brand.ink
                MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.controller.headerActionTapped() }
            }
        }
    }

    // The bar of the four tabs.
    GlassContainer {
        id: bar
        objectName: "profileTabBar"
        x: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: root.width - 32
        height: 64
        radius: 32
        padding: 0
        visible: root.ready
        Row {
            anchors.fill: parent
            anchors.margins: 6
            Repeater {
                model: root.ready ? root.controller.tabs : []
                delegate: ProfileNavTab {}
                onItemAdded: function(index, item) { item.chosen.connect(function() { root.controller.selectTab(index); }); }
            }
        }
    }
}
