pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.Scanner

// The network tab: the hero card, and when connected the stats, the configuration, the Wi-Fi
// details, the router and three quick actions.
GlassPageScroller {
    id: root
    property NetworkTabController controller: null
    readonly property var n: controller || ({})
    readonly property bool connected: n.connected === true
    contentHeight: column.height
    onDragEnded: if (pulled > 80 && controller) controller.refreshNetwork()

    Column {
        id: column
        x: 16
        width: root.width - 32
        spacing: 14

        GlassCard {
            id: hero
            objectName: "scannerNetworkHero"
            width: column.width
            readonly property color tint: root.connected ? Brand.navActive : Brand.danger
            fillColor: Brand.withOpacity(tint, 0.07)
            borderColor: Brand.withOpacity(tint, 0.3)
            Column {
                width: parent.width
                spacing: 10
                Item {
                    width: parent.width; height: 64
                    Rectangle {
                        id: heroIcon
                        anchors.left: parent.left
                        width: 64; height: 64; radius: 32
                        color: Brand.withOpacity(hero.tint, 0.16)
                        AppIcon { anchors.centerIn: parent; source: root.n.heroIcon || ""; size: 30; color: hero.tint }
                    }
                    Column {
                        anchors.left: heroIcon.right; anchors.leftMargin: 14
                        anchors.right: heroRefresh.left; anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 3
                        Row {
                            spacing: 6
                            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 8; height: 8; radius: 4; color: hero.tint }
                            AppText { text: root.n.statusWord || ""; color: hero.tint; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
                        }
                        AppText { width: parent.width; text: root.n.secondLine || ""; color: Brand.ink; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold; elide: Text.ElideRight }
                        AppText { visible: root.connected; text: root.n.localIp || ""; color: Brand.muted; font.family: Brand.fontMono; font.pixelSize: TextSize.footnote }
                    }
                    InkWell {
                        id: heroRefresh
                        objectName: "scannerNetworkRefresh"
                        anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                        width: 40; height: 40; radius: 20
                        onTapped: if (root.controller) root.controller.refreshNetwork()
                        AppIcon { anchors.centerIn: parent; source: "assets/icons/refresh.svg"; size: 18; color: Brand.muted }
                    }
                }
                Column {
                    id: signal
                    visible: root.n.signalShown === true
                    width: parent.width
                    spacing: 6
                    Item {
                        width: parent.width; height: 18
                        AppText { text: root.n.signalCaption || ""; color: Brand.muted; font.pixelSize: TextSize.small }
                        Row {
                            anchors.right: parent.right
                            spacing: 6
                            AppText { text: root.n.signalWord || ""; color: Brand.tone(Brand.dark, root.n.signalRole || "accent"); font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                            AppText { text: root.n.signalRssi || ""; color: Brand.muted; font.family: Brand.fontMono; font.pixelSize: TextSize.small }
                        }
                    }
                    Rectangle {
                        width: parent.width; height: 6; radius: 3
                        color: Brand.faint
                        Rectangle { width: parent.width * (root.n.signalFraction || 0); height: parent.height; radius: 3; color: Brand.tone(Brand.dark, root.n.signalRole || "accent") }
                    }
                }
            }
        }

        Row {
            visible: root.connected
            width: column.width
            spacing: 10
            Repeater {
                model: root.n.stats || []
                delegate: ScannerStatCard {
                    required property var modelData
                    width: (column.width - 20) / 3
                    stat: modelData
                }
            }
        }

        Repeater {
            model: root.connected ? [
                { title: root.n.configTitle, icon: "assets/icons/settings.svg", rows: root.n.config || [] },
                { title: root.n.wifiTitle, icon: "assets/icons/wifi_router.svg", rows: root.n.wifiRows || [] }
            ] : []
            delegate: Column {
                id: section
                required property var modelData
                visible: modelData.rows.length > 0
                width: column.width
                spacing: 8
                ScannerSectionHeader { title: section.modelData.title || ""; icon: section.modelData.icon }
                GlassCard {
                    width: parent.width
                    padding: 14
                    Column {
                        width: parent.width
                        Repeater {
                            model: section.modelData.rows
                            delegate: Column {
                                id: configRow
                                required property var modelData
                                required property int index
                                width: parent ? parent.width : 0
                                Rectangle { visible: configRow.index > 0; width: parent.width; height: 1; color: Brand.border }
                                ScannerConfigRow {
                                    width: parent.width
                                    row: configRow.modelData
                                    onCopied: (label, value) => { if (root.controller) root.controller.copyValue(label, value); }
                                }
                            }
                        }
                    }
                }
            }
        }

        ScannerSectionHeader { visible: root.connected && (root.n.gateway || "").length > 0; title: root.n.routerTitle || ""; icon: "assets/icons/wifi_router.svg" }
        GlassCard {
            objectName: "scannerRouterCard"
            visible: root.connected && (root.n.gateway || "").length > 0
            width: column.width
            fillColor: Brand.withOpacity(Brand.navActive, 0.06)
            Column {
                width: parent.width
                spacing: 12
                Row {
                    spacing: 12
                    ScannerTile { icon: "assets/icons/wifi_router.svg"; width: 44; height: 44; iconSize: 22 }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { text: root.n.routerLabel || ""; color: Brand.muted; font.pixelSize: TextSize.small }
                        AppText { text: root.n.gateway || ""; color: Brand.ink; font.family: Brand.fontMono; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
                    }
                }
                BrandButton {
                    objectName: "scannerOpenRouter"
                    width: parent.width
                    label: root.n.routerButton || ""
                    iconAsset: "assets/icons/external.svg"
                    onClicked: if (root.controller) root.controller.openRouterAdmin(root.n.gateway)
                }
            }
        }

        ScannerSectionHeader { visible: root.connected; title: root.n.quickTitle || ""; icon: "assets/icons/lightning.svg" }
        Row {
            visible: root.connected
            width: column.width
            spacing: 10
            Repeater {
                model: root.n.quickActions || []
                delegate: Rectangle {
                    id: action
                    required property var modelData
                    objectName: "scannerQuick_" + modelData.action
                    readonly property color tint: Brand.tone(Brand.dark, modelData.role)
                    width: (column.width - 20) / 3; height: 76; radius: 16
                    color: Brand.withOpacity(tint, 0.10)
                    border.width: 1; border.color: Brand.withOpacity(tint, 0.25)
                    Column {
                        anchors.centerIn: parent
                        spacing: 6
                        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: action.modelData.icon; size: 22; color: action.tint }
                        AppText { anchors.horizontalCenter: parent.horizontalCenter; width: action.width - 12; horizontalAlignment: Text.AlignHCenter; text: action.modelData.label; color: Brand.ink; font.pixelSize: TextSize.small; elide: Text.ElideRight; maximumLineCount: 1 }
                    }
                    InkWell { anchors.fill: parent; radius: 16; onTapped: if (root.controller) root.controller.quickAction(action.modelData.action) }
                }
            }
        }
    }
}
