pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Mesh

// The user's mesh networks: the header card, Create and Join, and a card per network that opens
// its details; without networks, what they offer.
Item {
    id: root
    required property MeshScreenController controller
    property real topInset: 0
    property real bottomInset: 0
    property Item topBar: null
    property Item bottomBar: null
    // The screen, which opens the sheets.
    property BrelmMeshScreen screen: null
    readonly property meshNetworksSummary entry: controller.networks

    MeshLoading { anchors.centerIn: parent; visible: root.controller.isLoadingNetworks; withText: true }

    MeshTabPage {
        objectName: "meshNetworksList"
        anchors.fill: parent
        visible: !root.controller.isLoadingNetworks
        topInset: root.topInset
        bottomInset: root.bottomInset
        topBar: root.topBar
        bottomBar: root.bottomBar
        onReloadAsked: root.controller.reloadNetworks()

        GlassCard {
            width: parent.width
            padding: 16
            Row {
                width: parent.width
                spacing: 14
                MeshTile { anchors.verticalCenter: parent.verticalCenter; width: 48; height: 48; icon: "lan"; tint: Brand.brandPink; solid: true; iconSize: 24 }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 62
                    spacing: 4
                    AppText { width: parent.width; text: L10n.meshNetworks; color: Brand.ink; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold }
                    AppText { width: parent.width; text: L10n.meshNetworksDescription; color: Brand.muted; font.pixelSize: TextSize.footnote; maximumLineCount: 8 }
                }
            }
        }
        Row {
            width: parent.width
            spacing: 12
            BrandButton {
                objectName: "meshCreateNetwork"
                width: (parent.width - 12) / 2
                fullWidth: false
                label: L10n.createButton
                iconAsset: "assets/icons/add_circle.svg"
                onClicked: root.screen.openCreate()
            }
            GlassCard {
                objectName: "meshJoinNetwork"
                width: (parent.width - 12) / 2
                height: 52
                padding: 0
                radius: 14
                tappable: true
                onTapped: root.screen.openJoin()
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    MeshTile { width: 28; height: 28; icon: "users_group"; tint: Brand.pinkInk; iconSize: 15 }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.join; color: Brand.dark ? "white" : Brand.brandPink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                }
            }
        }

        Item {
            visible: root.entry.cards.length > 0
            width: parent.width; height: 26
            Row {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                AppText { anchors.verticalCenter: parent.verticalCenter; text: "YOUR NETWORKS"; color: Brand.muted; font.pixelSize: TextSize.small; font.weight: Font.Bold; font.letterSpacing: 1 }
                GlassPill { size: "large"; objectName: "meshNetworksCount"; anchors.verticalCenter: parent.verticalCenter; text: root.entry.count; tint: Brand.pinkInk; height: 20 }
            }
        }
        Repeater {
            model: root.entry.cards
            delegate: GlassCard {
                id: card
                required property meshNetworkCard modelData
                objectName: "meshNetworkCard" + modelData.index
                width: root.width - 32
                padding: 14
                tappable: true
                onTapped: root.screen.openDetails(card.modelData.index)
                Row {
                    width: parent.width
                    spacing: 12
                    MeshTile { anchors.verticalCenter: parent.verticalCenter; icon: "lan"; tint: Brand.brandPink; solid: true }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 52 - 28
                        spacing: 4
                        AppText { width: parent.width; text: card.modelData.name; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold; elide: Text.ElideRight }
                        Row {
                            spacing: 8
                            GlassPill { size: "large"; text: card.modelData.type; tint: Brand.pinkInk; height: 20 }
                            AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 13; source: "assets/icons/users_group.svg"; color: Brand.muted }
                            AppText { anchors.verticalCenter: parent.verticalCenter; text: card.modelData.members; color: Brand.muted; font.pixelSize: TextSize.small }
                        }
                        AppText { width: parent.width; visible: card.modelData.description.length > 0; text: card.modelData.description; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                    }
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; source: "assets/icons/chevron_right.svg"; color: Brand.inactive }
                }
            }
        }

        // No networks yet.
        Column {
            objectName: "meshNetworksEmpty"
            visible: root.entry.cards.length === 0
            width: parent.width
            spacing: 12
            topPadding: 12
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 80; height: 80; radius: 40
                color: Brand.withOpacity(Brand.brandPink, 0.15)
                border.color: Brand.withOpacity(Brand.brandPink, 0.35)
                AppIcon { anchors.centerIn: parent; size: 34; source: "assets/icons/lan.svg"; color: Brand.brandPink }
            }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noNetworksYet; color: Brand.ink; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.noNetworksDescription; color: Brand.muted; font.pixelSize: TextSize.footnote; maximumLineCount: 8 }
            GlassCard {
                width: parent.width
                padding: 14
                Column {
                    width: parent.width
                    spacing: 10
                    Repeater {
                        model: [{ icon: "shield", text: L10n.endToEndEncrypted, tint: Brand.navActive },
                                { icon: "users_group", text: L10n.shareWithTrustedMembers, tint: Brand.brandPink },
                                { icon: "globe", text: L10n.accessFromAnywhere, tint: Brand.brandPink }]
                        delegate: Row {
                            id: feature
                            required property var modelData
                            spacing: 10
                            MeshTile { width: 30; height: 30; icon: feature.modelData.icon; tint: feature.modelData.tint; iconSize: 15 }
                            AppText { anchors.verticalCenter: parent.verticalCenter; text: feature.modelData.text; color: Brand.ink; font.pixelSize: TextSize.footnote }
                        }
                    }
                }
            }
        }
    }
}
