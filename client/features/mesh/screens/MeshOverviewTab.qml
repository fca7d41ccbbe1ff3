pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Mesh

// The overview: whether the user contributes and what it earned, the split by kind of work,
// the whole mesh's figures and the shortcuts to pair, discover and join.
Item {
    id: root
    required property MeshScreenController controller
    property real topInset: 0
    property real bottomInset: 0
    property Item topBar: null
    property Item bottomBar: null
    // The screen, which opens the sheets.
    property BrelmMeshScreen screen: null
    readonly property meshOverview entry: controller.overview

    MeshLoading { anchors.centerIn: parent; visible: root.controller.isLoading }

    MeshTabPage {
        objectName: "meshOverviewList"
        anchors.fill: parent
        visible: !root.controller.isLoading
        topInset: root.topInset
        bottomInset: root.bottomInset
        topBar: root.topBar
        bottomBar: root.bottomBar
        onReloadAsked: root.controller.refresh()

        // The status card.
        GlassCard {
            objectName: "meshStatusCard"
            width: parent.width
            padding: 16
            Column {
                width: parent.width
                spacing: 14
                Row {
                    width: parent.width
                    spacing: 12
                    Item {
                        width: 48; height: 48
                        MeshTile { anchors.fill: parent; radius: 24; icon: "widget"; tint: root.entry.contributing ? Brand.pinkInk : Brand.inactive; solid: root.entry.contributing }
                        Rectangle {
                            visible: root.entry.contributing
                            x: 36; y: 0; width: 12; height: 12; radius: 6
                            color: Brand.navActive
                            border.color: Brand.bg; border.width: 2
                        }
                    }
                    Column {
                        width: parent.width - 60
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        AppText { objectName: "meshStatusTitle"; width: parent.width; text: root.entry.statusTitle; color: Brand.ink; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold; elide: Text.ElideRight }
                        AppText { objectName: "meshStatusSubtitle"; width: parent.width; text: root.entry.statusSubtitle; color: Brand.muted; font.pixelSize: TextSize.footnote; maximumLineCount: 2; elide: Text.ElideRight }
                    }
                }
                // Earnings while contributing.
                Rectangle {
                    visible: root.entry.contributing
                    width: parent.width; height: 66; radius: 14
                    color: Brand.faint
                    Row {
                        anchors.fill: parent
                        Repeater {
                            model: [{ icon: "bolt", label: L10n.pending, value: root.entry.pending, tint: Brand.pinkInk },
                                    { icon: "dollar", label: L10n.totalEarned, value: root.entry.totalEarned, tint: Brand.navActive }]
                            delegate: Column {
                                id: half
                                required property var modelData
                                width: parent.width / 2
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 4
                                Row {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    spacing: 6
                                    AppIcon { size: 14; source: TintedIcon.path(half.modelData.icon); color: Brand.muted }
                                    AppText { text: half.modelData.label; color: Brand.muted; font.pixelSize: TextSize.small }
                                }
                                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: half.modelData.value; color: half.modelData.tint; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
                            }
                        }
                    }
                }
                // The call to action otherwise; only its button is tappable.
                Rectangle {
                    visible: !root.entry.contributing
                    width: parent.width; height: 70; radius: 14
                    color: Brand.withOpacity(Brand.pinkInk, 0.1)
                    border.color: Brand.withOpacity(Brand.pinkInk, 0.3)
                    Row {
                        x: 12
                        width: parent.width - 24
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        MeshTile { anchors.verticalCenter: parent.verticalCenter; icon: "rocket"; tint: Brand.pinkInk }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 116
                            spacing: 2
                            AppText { width: parent.width; text: L10n.startEarningToday; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; elide: Text.ElideRight }
                            AppText { width: parent.width; text: L10n.setUpFirstNodeJoinNetwork; color: Brand.muted; font.pixelSize: TextSize.small; maximumLineCount: 2; elide: Text.ElideRight }
                        }
                        Rectangle {
                            objectName: "meshStartEarning"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 40; height: 40; radius: 12
                            color: Brand.pinkInk
                            AppIcon { anchors.centerIn: parent; size: 18; source: "assets/icons/arrow_right.svg"; color: "white" }
                            TapHandler { onTapped: root.controller.openGetStarted() }
                        }
                    }
                }
            }
        }

        Row {
            width: parent.width
            spacing: 12
            MeshStatCard {
                objectName: "meshMyMeshCard"
                width: (parent.width - 12) / 2
                icon: "server_device"; tint: Brand.pinkInk
                title: L10n.myMeshTab; value: root.entry.myMeshValue; caption: root.entry.myMeshCaption
                onTapped: root.controller.navTap(1)
            }
            MeshStatCard {
                objectName: "meshNetworksCard"
                width: (parent.width - 12) / 2
                icon: "lan"; tint: Brand.pinkInk
                title: L10n.networksTab; value: root.entry.networksValue; caption: L10n.joined
                onTapped: root.controller.navTap(2)
            }
        }

        MeshSectionHeading { title: L10n.contributionsAndEarnings; pillText: root.entry.earningsPill; tint: Brand.pinkInk }
        Grid {
            width: parent.width
            columns: 2
            spacing: 12
            Repeater {
                model: root.entry.contributions
                delegate: MeshContributionCard {
                    required property meshContribution modelData
                    entry: modelData
                    width: (root.width - 32 - 12) / 2
                }
            }
        }
        MeshSectionHeading { icon: "cpu"; tint: Brand.navActive; title: "AI Contributions"; tag: "NEW"; pillText: root.entry.aiPill }
        Grid {
            width: parent.width
            columns: 2
            spacing: 12
            Repeater {
                model: root.entry.aiContributions
                delegate: MeshContributionCard {
                    required property meshContribution modelData
                    entry: modelData
                    width: (root.width - 32 - 12) / 2
                }
            }
        }
        GlassCard {
            objectName: "meshPendingCard"
            visible: root.entry.showPendingCard
            width: parent.width
            padding: 14
            Row {
                width: parent.width
                spacing: 12
                MeshTile { anchors.verticalCenter: parent.verticalCenter; icon: "hourglass"; tint: Brand.pinkInk }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 150
                    AppText { text: "Pending Earnings"; color: Brand.muted; font.pixelSize: TextSize.small }
                    AppText { text: root.entry.pendingCard; color: Brand.pinkInk; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold }
                }
                AppText { anchors.verticalCenter: parent.verticalCenter; width: 86; horizontalAlignment: Text.AlignRight; text: "Processing..."; color: Brand.inactive; font.pixelSize: TextSize.small }
            }
        }

        // The whole mesh.
        GlassCard {
            objectName: "meshGlobalCard"
            width: parent.width
            padding: 16
            Column {
                width: parent.width
                spacing: 14
                Row {
                    width: parent.width
                    spacing: 12
                    MeshTile { anchors.verticalCenter: parent.verticalCenter; icon: "globe"; tint: Brand.navActive }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 120
                        AppText { width: parent.width; text: L10n.brelmMeshNetwork; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold; elide: Text.ElideRight }
                        AppText { width: parent.width; text: L10n.globalDistributedComputing; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                    }
                    GlassPill { size: "large"; anchors.verticalCenter: parent.verticalCenter; text: "Live"; dot: true }
                }
                Row {
                    width: parent.width
                    Repeater {
                        model: [{ value: root.entry.globalTotal, label: L10n.totalNodesLabel, icon: "server_device", tint: Brand.pinkInk },
                                { value: root.entry.globalOnline, label: L10n.onlineNow, icon: "bolt", tint: Brand.navActive },
                                { value: root.entry.globalBandwidth, label: L10n.bandwidth, icon: "lightning", tint: Brand.pinkInk }]
                        delegate: Column {
                            id: figure
                            required property var modelData
                            width: parent.width / 3
                            spacing: 4
                            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 18; source: TintedIcon.path(figure.modelData.icon); color: figure.modelData.tint }
                            AppText { width: parent.width - 8; anchors.horizontalCenter: parent.horizontalCenter; horizontalAlignment: Text.AlignHCenter; text: figure.modelData.value; color: Brand.ink; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 10 }
                            AppText { width: parent.width - 8; anchors.horizontalCenter: parent.horizontalCenter; horizontalAlignment: Text.AlignHCenter; text: figure.modelData.label; color: Brand.muted; font.pixelSize: TextSize.caption; elide: Text.ElideRight }
                        }
                    }
                }
                Item {
                    width: parent.width; height: 20
                    AppText { anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; text: L10n.networkHealth; color: Brand.muted; font.pixelSize: TextSize.footnote }
                    AppText { objectName: "meshHealthText"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: root.entry.healthText; color: Brand.navActive; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
                }
                Rectangle {
                    width: parent.width; height: 6; radius: 3
                    color: Brand.faint
                    Rectangle { anchors.left: parent.left; width: parent.width * root.entry.healthFraction; height: parent.height; radius: 3; color: Brand.navActive }
                }
            }
        }

        // Shortcuts.
        Item {
            width: parent.width; height: 30
            Row {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                MeshTile { width: 28; height: 28; icon: "lightning"; tint: Brand.pinkInk; iconSize: 15 }
                AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.quickActions; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
            }
            AppText { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: L10n.tapToStart; color: Brand.inactive; font.pixelSize: TextSize.small }
        }
        GlassCard {
            width: parent.width
            padding: 12
            Row {
                width: parent.width
                spacing: 10
                MeshActionTile { objectName: "meshOverviewScanQr"; width: (parent.width - 20) / 3; icon: "qr_scan"; label: L10n.scanQr; tint: Brand.pinkInk; onTapped: root.controller.openPairing() }
                MeshActionTile { objectName: "meshOverviewDiscover"; width: (parent.width - 20) / 3; icon: "wifi_router"; label: L10n.discoverButton; tint: Brand.navActive; onTapped: root.controller.openDiscovery() }
                MeshActionTile { objectName: "meshOverviewJoin"; width: (parent.width - 20) / 3; icon: "users_group"; label: L10n.joinButton; tint: Brand.pinkInk; onTapped: root.screen.openJoin() }
            }
        }
    }
}
