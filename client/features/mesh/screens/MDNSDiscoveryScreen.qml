pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Mesh

// The discovery page over its DiscoveryScreenController: the radar with the browse's badge, then
// the browse's error, the tips when nothing was found, or the devices found, under the floating
// header with its start/stop toggle. A card opens the local pairing sheet: to pair a pairable
// device, else to show the device and why it is not offered.
Item {
    id: root
    objectName: "mdnsDiscoveryScreen"
    property AppShell shell: null
    property DiscoveryScreenController controller: null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    property real bottomInset: 0
    readonly property bool ready: controller !== null
    readonly property bool discovering: ready && controller.discovering
    readonly property string errorText: ready ? controller.errorText : ""
    readonly property KeyedRowsModel devices: ready ? controller.devices : null
    readonly property int deviceCount: devices ? devices.count : 0
    property discoveryTexts fixed
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Component.onCompleted: if (!controller && shell) controller = MeshFeature.createDiscoveryController(shell, root)
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Binding on fixed { value: root.controller.fixedTexts; when: root.ready }

    function openPairSheet(deviceId) {
        const sheetController = root.controller.pairSheet(deviceId);
        if (!sheetController) return null;
        const sheet = Qt.createComponent("MeshPairDeviceSheet.qml");
        const properties = { controller: sheetController, modelLabel: root.fixed.model };
        const done = function(result) { root.controller.pairSheetClosed(result === true); };
        if (root.feedback) return root.feedback.open(sheet, properties, done);
        const made = sheet.createObject(root, properties);
        made.closed.connect(done);
        return made;
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }

    component Tip: Row {
        id: tip
        property string icon: ""
        property string text: ""
        width: parent ? parent.width : 0
        spacing: 10
        MeshTile { anchors.verticalCenter: parent.verticalCenter; width: 32; height: 32; iconSize: 16; icon: tip.icon; tint: Brand.navActive }
        AppText { anchors.verticalCenter: parent.verticalCenter; width: parent.width - 42; text: tip.text; color: Brand.muted; font.pixelSize: TextSize.footnote; elide: Text.ElideRight }
    }

    Flickable {
        id: page
        objectName: "discoveryList"
        anchors.fill: parent
        // Always scrollable, also when the content is short.
        contentHeight: Math.max(height + 1, column.implicitHeight + root.topInset + 82 + root.bottomInset + 32)
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        Column {
            id: column
            x: 16
            y: root.topInset + 82
            width: page.width - 32
            spacing: 16

            GlassCard {
                id: radar
                objectName: "discoveryRadar"
                width: parent.width
                height: 220
                padding: 0
                property real sweep
                property real pulse
                NumberAnimation { target: radar; property: "sweep"; running: true; from: 0; to: 1; duration: 3000; loops: Animation.Infinite }
                SequentialAnimation {
                    running: true
                    loops: Animation.Infinite
                    NumberAnimation { target: radar; property: "pulse"; from: 0; to: 1; duration: 1500 }
                    NumberAnimation { target: radar; property: "pulse"; from: 1; to: 0; duration: 1500 }
                }
                Repeater {
                    model: 4
                    delegate: Rectangle {
                        required property int index
                        readonly property real phase: (radar.sweep + 0.25 * index) % 1
                        anchors.centerIn: parent
                        anchors.verticalCenterOffset: -14
                        width: 160; height: 160; radius: 80
                        color: "transparent"
                        border.width: 2
                        border.color: Brand.withOpacity(Brand.navActive, (1 - phase) * 0.6)
                        scale: 0.3 + 0.7 * phase
                    }
                }
                Rectangle {
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: -14
                    width: 60; height: 60; radius: 30
                    color: Brand.navActive
                    scale: 1 + 0.1 * radar.pulse
                    AppIcon { anchors.centerIn: parent; size: 28; source: "assets/icons/wifi_router.svg"; color: Brand.contentOn(Brand.navActive) }
                }
                Rectangle {
                    objectName: "discoveryScanningBadge"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 14
                    width: badgeRow.implicitWidth + 24; height: 30; radius: 15
                    color: Brand.withOpacity(Brand.navActive, 0.12)
                    border.color: Brand.withOpacity(Brand.navActive, 0.3 + 0.2 * radar.pulse)
                    opacity: root.discovering ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 300 } }
                    Row {
                        id: badgeRow
                        anchors.centerIn: parent
                        spacing: 8
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 8; height: 8; radius: 4
                            color: Brand.navActive
                            SequentialAnimation on opacity {
                                loops: Animation.Infinite
                                running: root.discovering
                                NumberAnimation { from: 1; to: 0.3; duration: 500 }
                                NumberAnimation { from: 0.3; to: 1; duration: 500 }
                            }
                        }
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.scanningNetwork; color: Brand.navActive; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
                    }
                }
            }

            // The browse could not start.
            GlassCard {
                objectName: "discoveryError"
                width: parent.width
                visible: root.errorText.length > 0
                Column {
                    width: parent.width
                    spacing: 12
                    AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 40; source: "assets/icons/error_outline.svg"; color: Brand.danger }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: root.fixed.errorTitle; color: Brand.ink; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold }
                    Rectangle {
                        width: parent.width
                        height: errorLine.implicitHeight + 24
                        radius: 12
                        color: Brand.withOpacity(Brand.danger, 0.1)
                        border.color: Brand.withOpacity(Brand.danger, 0.3)
                        AppText {
                            id: errorLine
                            objectName: "discoveryErrorText"
                            x: 12; y: 12
                            width: parent.width - 24
                            horizontalAlignment: Text.AlignHCenter
                            text: root.errorText
                            color: Brand.danger
                            font.pixelSize: TextSize.footnote
                            wrapMode: Text.Wrap
                            maximumLineCount: 4
                        }
                    }
                    BrandButton {
                        objectName: "discoveryTryAgain"
                        width: parent.width
                        label: L10n.tryAgain
                        iconAsset: "assets/icons/refresh.svg"
                        onClicked: root.controller.start()
                    }
                }
            }

            // Nothing found yet.
            GlassCard {
                objectName: "discoveryEmpty"
                width: parent.width
                visible: root.errorText.length === 0 && root.deviceCount === 0
                Column {
                    width: parent.width
                    spacing: 12
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 96; height: 96
                        Repeater {
                            model: [96, 72, 48]
                            delegate: Rectangle {
                                required property int modelData
                                anchors.centerIn: parent
                                width: modelData; height: modelData; radius: modelData / 2
                                color: Brand.withOpacity(Brand.navActive, 0.06)
                                border.color: Brand.withOpacity(Brand.navActive, 0.2)
                            }
                        }
                        AppIcon { anchors.centerIn: parent; size: 24; source: "assets/icons/devices.svg"; color: Brand.navActive }
                    }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noDevicesFoundTitle; color: Brand.ink; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.noDevicesFoundDescription; color: Brand.muted; font.pixelSize: TextSize.footnote; wrapMode: Text.Wrap; maximumLineCount: 6 }
                    Rectangle {
                        width: parent.width
                        height: tips.implicitHeight + 24
                        radius: 14
                        color: Brand.faint
                        border.color: Brand.border
                        Column {
                            id: tips
                            x: 12; y: 12
                            width: parent.width - 24
                            spacing: 10
                            Tip { icon: "wifi_router"; text: L10n.checkWifiConnection }
                            Tip { icon: "power"; text: L10n.ensureDeviceIsOn }
                            Tip { icon: "refresh"; text: L10n.tryScanningAgain }
                        }
                    }
                }
            }

            // The devices found, newest first.
            Column {
                objectName: "discoveryDevices"
                width: parent.width
                spacing: 12
                visible: root.errorText.length === 0 && root.deviceCount > 0
                Item {
                    width: parent.width
                    height: 30
                    Row {
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 18; source: "assets/icons/devices.svg"; color: Brand.pinkInk }
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: root.fixed.devicesTitle; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
                    }
                    GlassPill { size: "large"; objectName: "discoveryCount"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: root.ready ? root.controller.countText : "" }
                }
                Repeater {
                    model: root.devices
                    delegate: GlassCard {
                        id: card
                        required property int index
                        required property string deviceId
                        required property string deviceModel
                        required property string address
                        required property string version
                        required property string status
                        required property string tone
                        required property string icon
                        required property bool pairable
                        readonly property color toneColor: Brand.tone(Brand.dark, tone)
                        objectName: "discoveryDevice" + index
                        width: parent.width
                        tappable: true
                        onTapped: root.openPairSheet(card.deviceId)
                        Row {
                            width: parent.width
                            spacing: 12
                            MeshTile {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 48; height: 48
                                icon: card.icon
                                tint: card.pairable ? Brand.navActive : Brand.inactive
                            }
                            Column {
                                width: parent.width - 60 - (linkIcon.visible ? 34 : 0)
                                spacing: 6
                                Row {
                                    width: parent.width
                                    spacing: 8
                                    AppText {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: Math.min(implicitWidth, parent.width - statusPill.width - 8)
                                        text: card.deviceId
                                        color: Brand.ink
                                        font.pixelSize: TextSize.callout
                                        font.weight: Font.Bold
                                        elide: Text.ElideRight
                                    }
                                    GlassPill { id: statusPill; size: "large"; objectName: "discoveryStatus" + card.index; anchors.verticalCenter: parent.verticalCenter; text: card.status; tint: card.toneColor }
                                }
                                AppText { width: parent.width; text: card.deviceModel; color: Brand.muted; font.pixelSize: TextSize.footnote; elide: Text.ElideRight }
                                Row {
                                    spacing: 8
                                    Rectangle {
                                        width: addressRow.implicitWidth + 16; height: 24; radius: 8
                                        color: Brand.faint
                                        border.color: Brand.border
                                        Row {
                                            id: addressRow
                                            anchors.centerIn: parent
                                            spacing: 6
                                            AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 12; source: "assets/icons/lan.svg"; color: Brand.muted }
                                            AppText { anchors.verticalCenter: parent.verticalCenter; text: card.address; color: Brand.muted; font.family: Brand.fontMono; font.pixelSize: TextSize.small; LayoutMirroring.enabled: false }
                                        }
                                    }
                                    Rectangle {
                                        visible: card.version.length > 0
                                        width: versionText.implicitWidth + 16; height: 24; radius: 8
                                        color: Brand.faint
                                        border.color: Brand.border
                                        AppText { id: versionText; anchors.centerIn: parent; text: card.version; color: Brand.muted; font.pixelSize: TextSize.small }
                                    }
                                }
                            }
                            AppIcon {
                                id: linkIcon
                                objectName: "discoveryPairable" + card.index
                                anchors.verticalCenter: parent.verticalCenter
                                visible: card.pairable
                                size: 22
                                source: "assets/icons/link.svg"
                                color: Brand.navActive
                            }
                        }
                    }
                }
            }
        }
    }

    MeshHeader {
        objectName: "discoveryHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        topInset: root.topInset
        iconAsset: "assets/icons/wifi_router.svg"
        iconColor: Brand.navActive
        title: root.fixed.title
        firstAction: root.discovering ? "assets/icons/close_circle.svg" : "assets/icons/refresh.svg"
        firstActionColor: root.discovering ? Brand.danger : Brand.navActive
        onLeadingTapped: root.controller.back()
        onFirstActionTapped: root.discovering ? root.controller.stop() : root.controller.start()
    }
}
