pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Scanner

// The devices tab: the network status header, the score card, the scan in progress or the
// empty state, the scan control, the latest scan, the device list with its filters and the
// port-forwarding spotlight.
GlassPageScroller {
    id: root
    property DevicesTabController controller: null
    property NetworkTabController network: null
    property GlassFeedbackHost feedback: null
    signal sortWanted()
    signal allRecommendationsWanted()
    readonly property bool ready: controller !== null
    contentHeight: column.height
    onDragEnded: if (pulled > 80 && ready) controller.refreshDevices()

    Column {
        id: column
        x: 16
        width: root.width - 32
        spacing: 14

        // Network status header.
        GlassCard {
            id: statusCard
            objectName: "scannerStatusHeader"
            width: column.width
            padding: 14
            readonly property var h: root.ready ? root.controller.statusHeader : ({})
            readonly property color tint: Brand.tone(Brand.dark, h.role || "warning")
            Item {
                width: parent.width
                height: 48
                Rectangle {
                    id: glow
                    width: 44; height: 44; radius: 22
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    color: Brand.withOpacity(statusCard.tint, 0.16)
                    AppIcon { anchors.centerIn: parent; source: "assets/icons/wifi_router.svg"; size: 22; color: statusCard.tint }
                }
                Column {
                    anchors.left: glow.right; anchors.leftMargin: 12
                    anchors.right: refresh.left; anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Row {
                        spacing: 8
                        width: parent.width
                        AppText { text: statusCard.h.title || ""; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; elide: Text.ElideRight; width: Math.min(implicitWidth, parent.width - 70) }
                        Rectangle {
                            visible: statusCard.h.connected === true
                            height: 18; width: onlineText.implicitWidth + 18; radius: 9
                            color: Brand.withOpacity(Brand.navActive, 0.16)
                            Rectangle { x: 6; anchors.verticalCenter: parent.verticalCenter; width: 6; height: 6; radius: 3; color: Brand.navActive }
                            AppText { id: onlineText; x: 15; anchors.verticalCenter: parent.verticalCenter; text: statusCard.h.onlineLabel || ""; color: Brand.navActive; font.pixelSize: TextSize.tiny }
                        }
                    }
                    Row {
                        spacing: 6
                        visible: statusCard.h.connected === true
                        Repeater {
                            model: [{ text: statusCard.h.localIp || "", icon: "assets/icons/devices.svg" },
                                    { text: statusCard.h.cidr || "", icon: "assets/icons/lan.svg" }]
                            delegate: Rectangle { id: d1
                                required property var modelData
                                height: 22; width: chipRow.implicitWidth + 12; radius: 11
                                color: Brand.faint
                                Row {
                                    id: chipRow
                                    anchors.centerIn: parent
                                    spacing: 4
                                    AppIcon { source: d1.modelData.icon; size: 11; color: Brand.muted }
                                    AppText { text: d1.modelData.text; color: Brand.muted; font.family: Brand.fontMono; font.pixelSize: TextSize.caption }
                                }
                            }
                        }
                    }
                    AppText { visible: statusCard.h.connected !== true; width: parent.width; text: statusCard.h.hint || ""; color: Brand.muted; font.pixelSize: TextSize.small; wrapMode: Text.WordWrap }
                }
                GlassSpinner { visible: statusCard.h.loading === true; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; width: 20; height: 20; color: statusCard.tint }
                InkWell {
                    id: refresh
                    objectName: "scannerStatusRefresh"
                    visible: statusCard.h.loading !== true
                    anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                    width: 36; height: 36; radius: 18
                    onTapped: if (root.network) root.network.refreshNetwork()
                    AppIcon { anchors.centerIn: parent; source: "assets/icons/refresh.svg"; size: 18; color: Brand.muted }
                }
            }
        }

        ScannerScoreCard {
            width: column.width
            card: root.ready ? root.controller.scoreCard : ({})
            visible: card.shown === true
            onViewAllTapped: root.allRecommendationsWanted()
        }

        // The scan in progress.
        GlassCard {
            id: activeCard
            objectName: "scannerActiveScan"
            width: column.width
            readonly property var a: root.ready ? root.controller.activeScan : ({})
            visible: a.shown === true
            Column {
                width: parent.width
                spacing: 10
                AppIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    source: "assets/icons/radar.svg"; size: 44; color: Brand.navActive
                    RotationAnimation on rotation { from: 0; to: 360; duration: 2000; loops: Animation.Infinite; running: activeCard.visible }
                }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: activeCard.a.title || ""; color: Brand.ink; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: activeCard.a.range || ""; color: Brand.muted; font.family: Brand.fontMono; font.pixelSize: TextSize.footnote }
                Rectangle {
                    id: track
                    width: parent.width; height: 6; radius: 3
                    color: Brand.faint
                    clip: true
                    Rectangle {
                        id: bar
                        readonly property real progress: activeCard.a.progress || 0
                        height: track.height; radius: 3
                        color: Brand.navActive
                        width: progress > 0 ? track.width * progress : track.width * 0.3
                        SequentialAnimation on x {
                            running: bar.progress <= 0 && activeCard.visible
                            loops: Animation.Infinite
                            NumberAnimation { from: 0; to: track.width * 0.7; duration: 900 }
                            NumberAnimation { from: track.width * 0.7; to: 0; duration: 900 }
                        }
                    }
                }
                AppText { visible: text.length > 0; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: activeCard.a.percent || ""; color: Brand.navActive; font.pixelSize: TextSize.footnote }
                Row {
                    width: parent.width
                    Repeater {
                        model: activeCard.a.stats || []
                        delegate: Column { id: d2
                            required property scannerScanStat modelData
                            width: parent.width / 3
                            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: d2.modelData.value; color: Brand.ink; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
                            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: d2.modelData.label; color: Brand.muted; font.pixelSize: TextSize.small }
                        }
                    }
                }
            }
        }

        // Before any device is known.
        GlassCard {
            objectName: "scannerEmptyState"
            width: column.width
            visible: root.ready && root.controller.showEmptyState
            Column {
                width: parent.width
                spacing: 12
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 110; height: 110
                    Repeater {
                        model: [110, 80, 50]
                        delegate: Rectangle { id: d3
                            required property int modelData
                            anchors.centerIn: parent
                            width: modelData; height: modelData; radius: modelData / 2
                            color: Brand.withOpacity(Brand.navActive, 0.07)
                            border.width: 1; border.color: Brand.withOpacity(Brand.navActive, 0.18)
                        }
                    }
                    AppIcon { anchors.centerIn: parent; source: "assets/icons/radar.svg"; size: 30; color: Brand.navActive }
                }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.discoverYourNetwork; color: Brand.ink; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.scanToFindDevices; color: Brand.muted; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap }
                Row {
                    width: parent.width
                    Repeater {
                        model: [{ icon: "assets/icons/devices.svg", label: L10n.devices, role: "accent" },
                                { icon: "assets/icons/shield.svg", label: L10n.security, role: "accent" },
                                { icon: "assets/icons/lightning.svg", label: L10n.speed, role: "warning" }]
                        delegate: Column { id: d4
                            required property var modelData
                            width: parent.width / 3
                            spacing: 6
                            ScannerTile { anchors.horizontalCenter: parent.horizontalCenter; icon: d4.modelData.icon; tint: Brand.tone(Brand.dark, d4.modelData.role) }
                            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: d4.modelData.label; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                        }
                    }
                }
            }
        }

        ScannerScanControl { width: column.width; controller: root.controller }

        // The latest scan.
        GlassCard {
            id: latestCard
            objectName: "scannerLatestScan"
            width: column.width
            readonly property var s: root.ready ? root.controller.latestScan : ({})
            visible: s.shown === true
            fillColor: Brand.withOpacity(Brand.navActive, 0.06)
            borderColor: Brand.withOpacity(Brand.navActive, 0.25)
            Column {
                width: parent.width
                spacing: 14
                Item {
                    width: parent.width; height: 40
                    ScannerTile { id: statusTile; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; icon: latestCard.s.statusIcon || ""; tint: Brand.tone(Brand.dark, latestCard.s.statusRole || "accent") }
                    Column {
                        anchors.left: statusTile.right; anchors.leftMargin: 10
                        anchors.right: gradePill.left; anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { text: latestCard.s.title || ""; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                        AppText { width: parent.width; text: latestCard.s.subtitle || ""; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                    }
                    Rectangle {
                        id: gradePill
                        anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                        visible: (latestCard.s.grade || "").length > 0
                        width: 36; height: 28; radius: 10
                        color: Brand.toneFill(Brand.dark, latestCard.s.gradeRole || "red")
                        AppText { anchors.centerIn: parent; text: latestCard.s.grade || ""; color: "white"; font.pixelSize: TextSize.callout; font.weight: Font.Bold }
                    }
                }
                Row {
                    width: parent.width
                    Repeater {
                        model: latestCard.s.stats || []
                        delegate: Column { id: d5
                            required property scannerScanStat modelData
                            width: parent.width / Math.max(1, (latestCard.s.stats || []).length)
                            spacing: 4
                            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: d5.modelData.icon; size: 18; color: Brand.tone(Brand.dark, d5.modelData.role) }
                            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: d5.modelData.value; color: Brand.tone(Brand.dark, d5.modelData.role); font.pixelSize: TextSize.headline; font.weight: Font.Bold }
                            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: d5.modelData.label; color: Brand.muted; font.pixelSize: TextSize.caption; elide: Text.ElideRight }
                        }
                    }
                }
            }
        }

        ScannerDeviceList {
            width: column.width
            controller: root.controller
            network: root.network
            onSortWanted: root.sortWanted()
            visible: root.ready && !root.controller.showEmptyState && (root.controller.deviceCards.count > 0 || root.controller.deviceList.noResults)
        }

        // The port-forwarding spotlight.
        GlassCard {
            id: spotCard
            objectName: "scannerSpotlight"
            width: column.width
            readonly property var sp: root.ready ? root.controller.spotlight : ({})
            visible: sp.shown === true
            fillColor: Brand.withOpacity(Brand.brandPink, 0.08)
            borderColor: Brand.withOpacity(Brand.brandPink, 0.3)
            Row {
                width: parent.width
                spacing: 12
                ScannerTile { icon: "assets/icons/route.svg"; tint: Brand.pinkInk }
                Column {
                    width: parent.width - 48
                    spacing: 8
                    Row {
                        spacing: 6
                        AppText { text: spotCard.sp.title || ""; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                        Rectangle {
                            height: 18; width: badge.implicitWidth + 10; radius: 9
                            color: Brand.brandPink
                            AppText { id: badge; anchors.centerIn: parent; text: spotCard.sp.badge || ""; color: "white"; font.pixelSize: TextSize.tiny; font.weight: Font.Bold }
                        }
                    }
                    AppText { width: parent.width; text: spotCard.sp.text || ""; color: Brand.muted; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap }
                    Row {
                        spacing: 16
                        BrandButton { objectName: "scannerGetStarted"; label: spotCard.sp.button || ""; onClicked: if (root.ready) root.controller.getStarted() }
                        InkWell {
                            anchors.verticalCenter: parent.verticalCenter
                            width: learn.implicitWidth + 12; height: 32
                            onTapped: if (root.feedback && root.ready) root.feedback.showGlassGuide(root.controller.portForwardGuide, L10n.portForwardingGuide, 0.7, 0.9)
                            AppText { id: learn; anchors.centerIn: parent; text: spotCard.sp.learnMore || ""; color: Brand.pinkInk; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
                        }
                    }
                }
            }
        }

        // The recent scans of the backend's history; a row loads that scan's devices.
        Column {
            id: recent
            objectName: "scannerRecentScans"
            readonly property var r: root.ready ? root.controller.recentScans : ({})
            visible: r.shown === true
            width: column.width
            spacing: 10
            ScannerSectionHeader { title: recent.r.title || ""; icon: "assets/icons/history.svg" }
            Repeater {
                model: recent.r.rows || []
                delegate: GlassCard {
                    id: scanRow
                    required property scannerScanRow modelData
                    required property int index
                    objectName: "scannerRecentScan" + index
                    width: column.width
                    padding: 12
                    Item {
                        width: parent.width
                        height: 44
                        Rectangle {
                            id: scanBadge
                            anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter
                            width: 40; height: 40; radius: 20
                            color: Brand.withOpacity(Brand.tone(Brand.dark, scanRow.modelData.role), 0.15)
                            AppIcon { anchors.centerIn: parent; source: scanRow.modelData.icon; size: 20; color: Brand.tone(Brand.dark, scanRow.modelData.role) }
                        }
                        Column {
                            anchors.left: scanBadge.right; anchors.leftMargin: 12
                            anchors.right: ends.left; anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            AppText { width: parent.width; text: scanRow.modelData.title; color: Brand.ink; font.family: Brand.fontMono; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; elide: Text.ElideRight }
                            AppText { width: parent.width; text: scanRow.modelData.subtitle; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                        }
                        Column {
                            id: ends
                            anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                            AppText { anchors.right: parent.right; visible: text.length > 0; text: scanRow.modelData.grade; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
                            AppText { anchors.right: parent.right; text: scanRow.modelData.date; color: Brand.muted; font.pixelSize: TextSize.caption }
                        }
                        InkWell { anchors.fill: parent; radius: 12; onTapped: if (root.ready) root.controller.openHistoryScan(scanRow.modelData.scanId) }
                    }
                }
            }
        }
    }
}
