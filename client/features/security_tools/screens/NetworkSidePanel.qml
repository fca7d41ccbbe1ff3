import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.SecurityTools

// The monitor's side pane: header, monitoring status, rates, the graph, session totals and
// quick stats.
Item {
    id: root
    property NetworkMonitorController controller: null
    signal back()
    readonly property color statusColour: controller.monitoring ? Brand.navActive : Brand.danger

    Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: Brand.border }
    Row {
        id: header
        anchors.left: parent.left
        anchors.leftMargin: 16
        y: 16
        spacing: 10
        GlassCircleButton { objectName: "networkBack"; width: 44; height: 44; iconAsset: RtlHelper.getBackArrowSvg(L10n.rtl); onClicked: root.back() }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            AppText { text: L10n.networkMonitor; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold; color: Brand.text }
            AppText { text: L10n.realTimeActivity; font.pixelSize: TextSize.small; color: Brand.text3 }
        }
    }
    Flickable {
        anchors.top: header.bottom
        anchors.topMargin: 16
        anchors.bottom: parent.bottom
        width: parent.width - 1
        contentHeight: cards.implicitHeight + 16
        clip: true
        Column {
            id: cards
            x: 16
            width: parent.width - 32
            spacing: 12
            Rectangle {
                objectName: "monitoringStatus"
                width: parent.width
                height: 64
                radius: 16
                color: Brand.withOpacity(root.statusColour, 0.1)
                border.color: Brand.withOpacity(root.statusColour, 0.4)
                Item {
                    id: dot
                    objectName: "statusDot"
                    // 0 → 1 → 0 over 1.5 s each way while running; still without a glow when paused.
                    property real pulse
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12; height: 12
                    Rectangle {
                        objectName: "statusGlow"
                        anchors.centerIn: parent
                        visible: root.controller.monitoring
                        width: 12 + 12 * dot.pulse; height: width; radius: width / 2
                        color: Brand.withOpacity(Brand.navActive, 0.5 * (1 - dot.pulse))
                    }
                    Rectangle { anchors.fill: parent; radius: 6; color: root.statusColour }
                    SequentialAnimation on pulse {
                        objectName: "statusPulse"
                        running: root.controller.monitoring
                        loops: Animation.Infinite
                        NumberAnimation { from: 0; to: 1; duration: 1500; easing.type: Easing.InOutSine }
                        NumberAnimation { from: 1; to: 0; duration: 1500; easing.type: Easing.InOutSine }
                        onRunningChanged: if (!running) dot.pulse = 0
                    }
                }
                Column {
                    anchors.left: dot.right
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    AppText { objectName: "monitorStatus"; text: root.controller.monitoring ? L10n.sampleTrafficPlaying : L10n.sampleTrafficPaused; font.pixelSize: TextSize.body; font.weight: Font.Bold; color: root.statusColour }
                    AppText { text: L10n.nActiveConnections(root.controller.connectionCount); font.pixelSize: TextSize.small; color: Brand.text3 }
                }
                ToolChip {
                    objectName: "monitoringToggle"
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    chosen: true
                    tone: root.statusColour
                    label: root.controller.monitoring ? "❚❚" : "▶"
                    onTapped: root.controller.toggleMonitoring()
                }
            }
            Row {
                width: parent.width
                spacing: 12
                Repeater {
                    model: [
                        { label: L10n.download, value: root.controller.downloadSpeed, tone: Brand.navActive },
                        { label: L10n.upload, value: root.controller.uploadSpeed, tone: Brand.brandPink }
                    ]
                    delegate: GlassCard {
                        id: speed
                        // A row of this panel's own literal list: no C++ type names it.
                        required property var modelData
                        width: 138
                        padding: 14
                        Column {
                            width: 110
                            spacing: 4
                            AppText { text: speed.modelData.label; font.pixelSize: TextSize.small; color: Brand.text3 }
                            // Long units (Persian, Burmese) shrink to the card rather than overflow it.
                            AppText { width: parent.width; text: speed.modelData.value; font.pixelSize: TextSize.titleLarge; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 10; font.weight: Font.Bold; color: speed.modelData.tone }
                        }
                    }
                }
            }
            GlassCard {
                width: parent.width
                padding: 14
                Column {
                    width: parent.width
                    spacing: 8
                    Item {
                        width: parent.width
                        height: 20
                        AppText { anchors.left: parent.left; text: L10n.bandwidth; font.pixelSize: TextSize.body; font.weight: Font.Bold; color: Brand.text }
                        AppText { anchors.right: parent.right; text: L10n.last60s; font.pixelSize: TextSize.small; color: Brand.text3 }
                    }
                    BandwidthGraph {
                        objectName: "bandwidthGraph"
                        width: parent.width
                        height: 100
                        downloadData: root.controller.downloadHistory
                        uploadData: root.controller.uploadHistory
                    }
                    Row {
                        objectName: "bandwidthLegend"
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 16
                        Repeater {
                            model: [
                                { label: L10n.download, tone: Brand.navActive },
                                { label: L10n.upload, tone: Brand.brandPink }
                            ]
                            delegate: Row {
                                id: legend
                                // A row of this panel's own literal list: no C++ type names it.
                                required property var modelData
                                spacing: 6
                                Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 12; height: 3; radius: 1.5; color: legend.modelData.tone }
                                AppText { anchors.verticalCenter: parent.verticalCenter; text: legend.modelData.label; font.pixelSize: TextSize.caption; color: Brand.text3 }
                            }
                        }
                    }
                }
            }
            GlassCard {
                width: parent.width
                padding: 14
                Column {
                    width: parent.width
                    spacing: 8
                    AppText { text: L10n.sessioTransfer; font.pixelSize: TextSize.body; font.weight: Font.Bold; color: Brand.text }
                    Row {
                        spacing: 24
                        Column {
                            AppText { text: L10n.downloadedLabel; font.pixelSize: TextSize.small; color: Brand.text3 }
                            AppText { objectName: "totalDownloaded"; text: root.controller.totalDownloaded; font.pixelSize: TextSize.callout; font.weight: Font.Bold; color: Brand.navActive }
                        }
                        Column {
                            AppText { text: L10n.uploadedLabel; font.pixelSize: TextSize.small; color: Brand.text3 }
                            AppText { text: root.controller.totalUploaded; font.pixelSize: TextSize.callout; font.weight: Font.Bold; color: Brand.brandPink }
                        }
                    }
                }
            }
            GlassCard {
                width: parent.width
                padding: 14
                Column {
                    width: parent.width
                    spacing: 6
                    AppText { text: L10n.quickStats; font.pixelSize: TextSize.body; font.weight: Font.Bold; color: Brand.text }
                    Repeater {
                        model: [
                            { label: L10n.totalConnections, value: root.controller.connectionCount, alert: false },
                            { label: L10n.established, value: root.controller.establishedCount, alert: false },
                            { label: L10n.processesLabel, value: root.controller.processes.length, alert: false },
                            { label: L10n.suspiciousFilter, value: root.controller.suspiciousCount, alert: root.controller.suspiciousCount > 0 }
                        ]
                        delegate: Item {
                            id: stat
                            // A row of this panel's own literal list: no C++ type names it.
                            required property var modelData
                            width: parent ? parent.width : 0
                            height: 22
                            AppText { anchors.left: parent.left; text: stat.modelData.label; font.pixelSize: TextSize.small; color: Brand.text3 }
                            AppText { anchors.right: parent.right; text: String(stat.modelData.value); font.pixelSize: TextSize.footnote; font.weight: Font.Bold; color: stat.modelData.alert ? Brand.danger : Brand.text }
                        }
                    }
                }
            }
        }
    }
}
