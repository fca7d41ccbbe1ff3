pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Mesh

// The network scan: the three scans of the home node, the scan started last and the devices
// it found.
Item {
    id: root
    required property MeshScreenController controller
    property real topInset: 0
    property real bottomInset: 0
    property Item topBar: null
    property Item bottomBar: null
    readonly property meshScanSummary entry: controller.scan

    MeshTabPage {
        objectName: "meshScanList"
        anchors.fill: parent
        topInset: root.topInset
        bottomInset: root.bottomInset
        topBar: root.topBar
        bottomBar: root.bottomBar

        GlassCard {
            width: parent.width
            padding: 16
            Column {
                width: parent.width
                spacing: 14
                Row {
                    width: parent.width
                    spacing: 12
                    MeshTile { anchors.verticalCenter: parent.verticalCenter; icon: "radar"; tint: Brand.navActive }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 52
                        AppText { width: parent.width; text: L10n.networkScanner; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
                        AppText { width: parent.width; text: L10n.discoverDevicesOnNetwork; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                    }
                }
                Row {
                    width: parent.width
                    spacing: 10
                    Repeater {
                        model: [{ label: L10n.quickScanButton, hint: L10n.scanTime30Sec },
                                { label: L10n.fullScanButton, hint: L10n.scanTime2Min },
                                { label: L10n.deepScanButton, hint: L10n.scanTime5Min }]
                        delegate: Rectangle {
                            id: button
                            required property var modelData
                            required property int index
                            objectName: "meshScanButton" + index
                            width: (parent.width - 20) / 3
                            height: 68
                            radius: 14
                            color: Brand.withOpacity(Brand.navActive, root.entry.scanning ? 0.06 : 0.12)
                            border.color: Brand.withOpacity(Brand.navActive, 0.3)
                            Column {
                                anchors.centerIn: parent
                                width: parent.width - 10
                                spacing: 6
                                Item {
                                    width: parent.width; height: 20
                                    AppText { anchors.centerIn: parent; width: parent.width; horizontalAlignment: Text.AlignHCenter; visible: !root.entry.scanning; text: button.modelData.label; color: Brand.navActive; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold; elide: Text.ElideRight }
                                    GlassSpinner { anchors.centerIn: parent; visible: root.entry.scanning; width: 16; height: 16; color: Brand.navActive }
                                }
                                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: button.modelData.hint; color: Brand.muted; font.pixelSize: TextSize.caption }
                            }
                            TapHandler { enabled: !root.entry.scanning; onTapped: root.controller.startScan(button.index) }
                        }
                    }
                }
            }
        }

        GlassCard {
            objectName: "meshCurrentScan"
            visible: root.entry.shown
            width: parent.width
            padding: 14
            borderColor: Brand.withOpacity(Brand.tone(Brand.dark, root.entry.tint), 0.5)
            Row {
                width: parent.width
                spacing: 12
                Item {
                    id: mark
                    anchors.verticalCenter: parent.verticalCenter
                    width: 28; height: 28
                    readonly property string tint: root.entry.tint
                    GlassSpinner { anchors.centerIn: parent; visible: mark.tint === "pink"; width: 20; height: 20; color: Brand.pinkInk }
                    AppIcon { anchors.centerIn: parent; visible: mark.tint !== "pink"; size: 24; source: TintedIcon.path(mark.tint === "lime" ? "check_circle" : "error"); color: Brand.tone(Brand.dark, mark.tint) }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 40
                    AppText { width: parent.width; text: root.entry.title; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold }
                    AppText { objectName: "meshCurrentScanLine"; width: parent.width; text: root.entry.line; color: Brand.tone(Brand.dark, root.entry.tint); font.pixelSize: TextSize.footnote; elide: Text.ElideRight }
                }
            }
        }

        AppText { text: L10n.devices; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
        Repeater {
            model: root.entry.devices
            delegate: GlassCard {
                id: device
                required property meshScanDevice modelData
                width: root.width - 32
                padding: 14
                Row {
                    width: parent.width
                    spacing: 12
                    MeshTile { anchors.verticalCenter: parent.verticalCenter; icon: device.modelData.icon; tint: Brand.navActive }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 52 - (ports.visible ? ports.width + 12 : 0)
                        AppText { width: parent.width; text: device.modelData.title; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; elide: Text.ElideRight }
                        AppText { width: parent.width; text: device.modelData.subtitle; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                    }
                    GlassPill { id: ports; size: "large"; anchors.verticalCenter: parent.verticalCenter; visible: device.modelData.ports.length > 0; text: device.modelData.ports; tint: Brand.navActive; neutral: true; neutralInk: Brand.ink }
                }
            }
        }
        GlassCard {
            objectName: "meshNoDevices"
            visible: root.entry.devices.length === 0
            width: parent.width
            padding: 20
            Column {
                width: parent.width
                spacing: 8
                AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 34; source: "assets/icons/devices.svg"; color: Brand.inactive }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noDevicesDiscoveredYet; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.runScanToDiscover; color: Brand.muted; font.pixelSize: TextSize.small }
            }
        }
    }
}
