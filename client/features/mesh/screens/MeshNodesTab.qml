pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Mesh

// The user's own nodes: the summary, the two ways to add one, a card per node with its mining
// switch, and the community's million-node goal.
Item {
    id: root
    required property MeshScreenController controller
    property real topInset: 0
    property real bottomInset: 0
    property Item topBar: null
    property Item bottomBar: null
    readonly property meshNodesSummary entry: controller.nodes

    MeshLoading { anchors.centerIn: parent; visible: root.controller.isLoadingNodes }

    MeshTabPage {
        objectName: "meshNodesList"
        anchors.fill: parent
        visible: !root.controller.isLoadingNodes
        topInset: root.topInset
        bottomInset: root.bottomInset
        topBar: root.topBar
        bottomBar: root.bottomBar
        onReloadAsked: root.controller.reloadNodes()

        // The summary; without nodes it leads to the get-started page.
        GlassCard {
            objectName: "meshNodesSummary"
            width: parent.width
            padding: 16
            tappable: !root.entry.active
            onTapped: root.controller.openGetStarted()
            Column {
                width: parent.width
                spacing: 14
                Row {
                    width: parent.width
                    spacing: 12
                    MeshTile { width: 46; height: 46; radius: 23; icon: "server_device"; tint: root.entry.active ? Brand.navActive : Brand.pinkInk; solid: true }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 58 - (root.entry.active ? 0 : 44)
                        AppText { objectName: "meshNodesSummaryTitle"; width: parent.width; text: root.entry.title; color: Brand.ink; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold; elide: Text.ElideRight }
                        AppText { width: parent.width; text: root.entry.subtitle; color: Brand.muted; font.pixelSize: TextSize.footnote; elide: Text.ElideRight }
                    }
                    Rectangle {
                        visible: !root.entry.active
                        anchors.verticalCenter: parent.verticalCenter
                        width: 32; height: 32; radius: 16
                        color: Brand.withOpacity(Brand.pinkInk, 0.15)
                        AppIcon { anchors.centerIn: parent; size: 16; source: "assets/icons/arrow_right.svg"; color: Brand.pinkInk }
                    }
                }
                Row {
                    visible: root.entry.active
                    width: parent.width
                    Repeater {
                        model: [{ value: root.entry.count, label: L10n.totalNodesLabel, dot: false, tint: Brand.ink },
                                { value: root.entry.online, label: L10n.online, dot: true, tint: root.entry.anyOnline ? Brand.navActive : Brand.inactive },
                                { value: root.entry.earned, label: L10n.brelmEarned, dot: false, tint: Brand.ink }]
                        delegate: Column {
                            id: column
                            required property var modelData
                            width: parent.width / 3
                            spacing: 4
                            Row {
                                anchors.horizontalCenter: parent.horizontalCenter
                                spacing: 6
                                Rectangle { anchors.verticalCenter: parent.verticalCenter; visible: column.modelData.dot; width: 8; height: 8; radius: 4; color: column.modelData.tint }
                                AppText { text: column.modelData.value; color: column.modelData.tint; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
                            }
                            AppText { width: parent.width - 6; anchors.horizontalCenter: parent.horizontalCenter; horizontalAlignment: Text.AlignHCenter; text: column.modelData.label; color: Brand.muted; font.pixelSize: TextSize.caption; elide: Text.ElideRight }
                        }
                    }
                }
            }
        }

        // Adding a node.
        GlassCard {
            width: parent.width
            padding: 14
            Column {
                width: parent.width
                spacing: 12
                Row {
                    spacing: 8
                    AppIcon { size: 18; source: "assets/icons/add_circle.svg"; color: Brand.ink }
                    AppText { text: L10n.addNode; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold }
                }
                Row {
                    width: parent.width
                    spacing: 12
                    MeshActionTile { objectName: "meshNodesScanQr"; width: (parent.width - 12) / 2; icon: "qr_scan"; label: L10n.scanQr; tint: Brand.pinkInk; onTapped: root.controller.openPairing() }
                    MeshActionTile { objectName: "meshNodesDiscover"; width: (parent.width - 12) / 2; icon: "wifi_router"; label: L10n.discoverButton; tint: Brand.navActive; onTapped: root.controller.openDiscovery() }
                }
            }
        }

        Item {
            visible: root.entry.active
            width: parent.width; height: 30
            Row {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                AppIcon { size: 18; source: "assets/icons/server_device.svg"; color: Brand.ink }
                AppText { text: L10n.communityNodes; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
            }
            GlassPill {
                size: "large"
                objectName: "meshNodesOnlinePill"
                anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                text: root.entry.headerPill
                dot: root.entry.anyOnline
                neutral: !root.entry.anyOnline; neutralInk: Brand.ink
            }
        }
        Repeater {
            model: root.controller.nodeCards
            delegate: MeshNodeCard {
                id: nodeCard
                width: root.width - 32
                onMiningSwitched: enabled => root.controller.setMining(nodeCard.position, enabled)
            }
        }
        GlassCard {
            objectName: "meshGetStartedCard"
            visible: !root.entry.active
            width: parent.width
            padding: 14
            tappable: true
            onTapped: root.controller.openGetStarted()
            Row {
                width: parent.width
                spacing: 12
                MeshTile { anchors.verticalCenter: parent.verticalCenter; icon: "cpu_bolt"; tint: Brand.pinkInk }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 90
                    AppText { width: parent.width; text: L10n.noNodesPaired; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold; elide: Text.ElideRight }
                    AppText { width: parent.width; text: L10n.buyYourMesh; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                }
                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 20; source: "assets/icons/tag.svg"; color: Brand.pinkInk }
            }
        }

        // The million-node goal.
        GlassCard {
            objectName: "meshGrowthCard"
            width: parent.width
            padding: 16
            Column {
                width: parent.width
                spacing: 14
                Row {
                    width: parent.width
                    spacing: 12
                    MeshTile { anchors.verticalCenter: parent.verticalCenter; icon: "rocket"; tint: Brand.pinkInk }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 52
                        AppText { width: parent.width; text: L10n.missionMillionNodes; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold; elide: Text.ElideRight }
                        AppText { width: parent.width; text: L10n.buildingLargestDistributedAi; color: Brand.muted; font.pixelSize: TextSize.small; maximumLineCount: 2; elide: Text.ElideRight }
                    }
                }
                Rectangle {
                    width: parent.width; height: progress.implicitHeight + 28; radius: 14
                    color: Brand.faint
                    Column {
                        id: progress
                        x: 14; y: 14
                        width: parent.width - 28
                        spacing: 10
                        Item {
                            width: parent.width; height: 30
                            AppText { objectName: "meshGrowthTotal"; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; text: root.entry.growthTotal; color: Brand.ink; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
                            GlassPill { size: "large"; objectName: "meshGrowthPercent"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: root.entry.growthPercent; tint: Brand.pinkInk }
                        }
                        Rectangle {
                            width: parent.width; height: 6; radius: 3
                            color: Brand.border
                            Rectangle { anchors.left: parent.left; width: Math.max(6, parent.width * root.entry.growthFraction); height: parent.height; radius: 3; color: Brand.pinkInk }
                        }
                        Item {
                            width: parent.width; height: 16
                            AppText { anchors.left: parent.left; text: L10n.currentProgress; color: Brand.muted; font.pixelSize: TextSize.caption }
                            AppText { anchors.right: parent.right; text: L10n.targetNodes; color: Brand.muted; font.pixelSize: TextSize.caption }
                        }
                    }
                }
                Row {
                    spacing: 8
                    AppIcon { size: 16; source: "assets/icons/star.svg"; color: Brand.pinkInk }
                    AppText { text: L10n.projectedPowerAtMillion; color: Brand.ink; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
                }
                Row {
                    width: parent.width
                    Repeater {
                        model: [{ icon: "cpu", value: "24 PB", label: L10n.gpuMemory },
                                { icon: "bolt", value: "~83 ExaFLOPS", label: L10n.compute },
                                { icon: "storage", value: "2 EB", label: L10n.storage }]
                        delegate: Column {
                            id: projected
                            required property var modelData
                            width: parent.width / 3
                            spacing: 4
                            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 16; source: TintedIcon.path(projected.modelData.icon); color: Brand.pinkInk }
                            AppText { width: parent.width - 8; anchors.horizontalCenter: parent.horizontalCenter; horizontalAlignment: Text.AlignHCenter; text: projected.modelData.value; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 9 }
                            AppText { width: parent.width - 8; anchors.horizontalCenter: parent.horizontalCenter; horizontalAlignment: Text.AlignHCenter; text: projected.modelData.label; color: Brand.muted; font.pixelSize: TextSize.caption; elide: Text.ElideRight }
                        }
                    }
                }
            }
        }
    }
}
