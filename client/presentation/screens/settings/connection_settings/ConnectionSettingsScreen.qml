import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The connection page over ConnectionSettingsController: status, Smart Connect or the manual
// rows, region, kill switch and auto-connect, and the power button in the header. The sheets'
// controllers come from `sheets` (ConnectionSheets).
Item {
    id: root
    objectName: "connectionSettingsScreen"
    // On a route the page asks the shell for its controllers; tests hand them in.
    property AppShell shell: null
    property ConnectionSettingsController controller: shell ? shell.createConnectionSettingsController(root) : null
    property ConnectionSheets sheets: shell ? shell.createConnectionSheets(root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    readonly property bool ready: controller !== null
    readonly property string phase: ready ? controller.phase : "idle"

    // Opens one of the sheets over the page with a fresh controller; returns the sheet.
    function openSheet(component, sheetController) {
        const sheet = component.createObject(root, { controller: sheetController });
        return sheet;
    }
    function openProtocolSheet() { return openSheet(protocolSheet, sheets.protocolSheet()); }
    function openStealthSheet() { return openSheet(stealthSheet, sheets.stealthSheet()); }
    function openRegionSheet() {
        const sheet = openSheet(regionSheet, sheets.regionSheet());
        sheet.closed.connect(function() { if (root.controller) root.controller.refreshRegion(); });
        return sheet;
    }
    function openLearnSheet() {
        if (root.feedback) root.feedback.showGlassGuide(root.controller.learnSections, L10n.learnSheetTitle);
    }
    Component { id: protocolSheet; ProtocolSheet {} }
    Component { id: stealthSheet; StealthSheet {} }
    Component { id: regionSheet; RegionSheet {} }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; visible: !Brand.dark }

    Item {
        id: body
        anchors.fill: parent
        opacity: 0
        Component.onCompleted: opacity = 1
        Behavior on opacity { NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }

        GlassSpinner {
            objectName: "connectionSettingsLoading"
            anchors.centerIn: parent
            width: 32; height: 32
            visible: root.ready && root.controller.isLoading
        }

        Flickable {
            objectName: "connectionSettingsBody"
            anchors.fill: parent
            anchors.topMargin: header.height + 12
            contentHeight: content.implicitHeight + 40
            boundsBehavior: Flickable.DragAndOvershootBounds
            visible: root.ready && !root.controller.isLoading
            clip: true
            Column {
                id: content
                x: 20
                width: parent.width - 40
                spacing: 12

                Row {
                    objectName: "connectionStatus"
                    width: parent.width
                    spacing: 12
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 12; height: 12; radius: 6
                        color: root.phase === "connected" ? Brand.lime : Brand.text3
                    }
                    Column {
                        width: parent.width - 24
                        AppText { objectName: "connectionStatusText"; width: parent.width; text: root.ready ? root.controller.statusText : ""; font.pixelSize: 18; font.weight: Font.Bold }
                        AppText { objectName: "connectionStatusDetail"; width: parent.width; text: root.ready ? root.controller.statusDetail : ""; color: Brand.text2; font.pixelSize: 13 }
                    }
                }

                GlassCard {
                    objectName: "smartConnectCard"
                    visible: root.ready && root.controller.smartConnectOn
                    width: parent.width
                    height: visible ? smartColumn.implicitHeight + 40 : 0
                    Column {
                        id: smartColumn
                        width: parent.width
                        spacing: 10
                        Row {
                            spacing: 10
                            AppIcon { source: "assets/icons/dna.svg"; size: 22; color: Brand.lime }
                            AppText { text: L10n.smartConnect; font.pixelSize: 17; font.weight: Font.Bold }
                        }
                        AppText { width: parent.width; text: L10n.automaticExplainer; wrapMode: Text.Wrap; color: Brand.text2; font.pixelSize: 13 }
                        GlassButton {
                            objectName: "setUpManually"
                            width: parent.width
                            height: 44
                            label: L10n.setUpManually
                            onClicked: root.controller.setUpManually()
                        }
                    }
                }

                Item {
                    objectName: "manualHeader"
                    visible: root.ready && !root.controller.smartConnectOn
                    width: parent.width
                    height: visible ? 32 : 0
                    AppText {
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        // The action beside it keeps its whole text; a long heading gives way.
                        width: Math.min(implicitWidth, parent.width - useSmartConnect.width - 12)
                        elide: Text.ElideRight
                        text: L10n.manualSetup.toUpperCase()
                        color: Brand.text3
                        font.pixelSize: 12
                        font.weight: Font.Bold
                        font.letterSpacing: Brand.trackText(text, 1.2)
                    }
                    Row {
                        id: useSmartConnect
                        objectName: "useSmartConnect"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        AppIcon { source: "assets/icons/dna.svg"; size: 16; color: Brand.lime }
                        AppText { text: L10n.useSmartConnect; color: Brand.lime; font.pixelSize: 13; font.weight: Font.DemiBold }
                        TapHandler { onTapped: root.controller.useSmartConnect() }
                    }
                }
                SummaryRow {
                    objectName: "protocolRow"
                    visible: root.ready && !root.controller.smartConnectOn
                    height: visible ? 64 : 0
                    icon: "assets/icons/shield_network.svg"
                    title: L10n.protocolRowLabel
                    value: root.ready ? root.controller.protocolLabel : ""
                    onTapped: root.openProtocolSheet()
                }
                SummaryRow {
                    objectName: "stealthRow"
                    visible: root.ready && !root.controller.smartConnectOn
                    height: visible ? 64 : 0
                    icon: "assets/icons/incognito.svg"
                    title: L10n.stealthRowLabel
                    value: root.ready ? root.controller.stealthLabel : ""
                    onTapped: root.openStealthSheet()
                }
                SummaryRow {
                    objectName: "regionRow"
                    icon: "assets/icons/globe.svg"
                    title: L10n.connectionRegion
                    value: root.ready ? root.controller.regionLabel : ""
                    onTapped: root.openRegionSheet()
                }
                SettingToggle {
                    objectName: "killSwitchToggle"
                    icon: "assets/icons/shield.svg"
                    title: L10n.killSwitch
                    subtitle: L10n.blockInternetIfVpnDisconnects
                    value: root.ready && root.controller.killSwitch
                    onToggled: (on) => root.controller.setKillSwitch(on)
                }
                SettingToggle {
                    objectName: "autoConnectToggle"
                    icon: "assets/icons/power.svg"
                    title: L10n.autoConnectOnStartup
                    subtitle: L10n.automaticallyConnectWhenAppStarts
                    value: root.ready && root.controller.autoConnect
                    onToggled: (on) => root.controller.setAutoConnect(on)
                }
            }
        }
    }

    Item {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        height: root.topInset + 12 + 50
        Row {
            x: 20
            y: root.topInset + 12
            width: parent.width - 40
            spacing: 10
            GlassCard {
                objectName: "connectionSettingsBack"
                width: 50; height: 50; radius: 25; padding: 0
                tappable: true
                onTapped: root.controller.back()
                AppIcon { x: 14; y: 14; size: 22; color: Brand.text; source: RtlHelper.getBackArrowSvg(L10n.rtl); LayoutMirroring.enabled: false }
            }
            GlassCard {
                width: parent.width - 120; height: 50; radius: 25; padding: 0
                Row {
                    x: 16
                    width: parent.width - 32
                    height: 50
                    spacing: 8
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/shield.svg"; size: 20; color: Brand.text }
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 60
                        text: L10n.connection
                        elide: Text.ElideRight
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                    }
                    AppIcon {
                        objectName: "connectionLearn"
                        anchors.verticalCenter: parent.verticalCenter
                        source: "assets/icons/question_circle.svg"
                        size: 20
                        color: Brand.text2
                        TapHandler { onTapped: root.openLearnSheet() }
                    }
                }
            }
            GlassCard {
                objectName: "powerButton"
                width: 50; height: 50; radius: 25; padding: 0
                tappable: true
                borderColor: root.phase === "connected" ? Brand.lime : Brand.glassBorder
                Behavior on borderColor { ColorAnimation { duration: 300 } }
                onTapped: root.controller.togglePower()
                GlassSpinner { anchors.centerIn: parent; width: 22; height: 22; visible: root.phase === "busy" }
                AppIcon {
                    anchors.centerIn: parent
                    visible: root.phase !== "busy"
                    source: "assets/icons/power.svg"
                    size: 22
                    color: root.phase === "connected" ? Brand.lime : Brand.text3
                }
            }
        }
    }
}
