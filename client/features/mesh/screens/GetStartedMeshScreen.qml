import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Mesh

// The mesh compute device's introduction over its GetStartedController: what it is and does,
// its hardware in a sheet, its privacy model, the two roads to pair one, the rewards.
Item {
    id: root
    objectName: "getStartedMeshScreen"
    property AppShell shell: null
    property GetStartedController controller: null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    property real bottomInset: 0
    readonly property bool ready: controller !== null
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Component.onCompleted: if (!controller && shell) controller = MeshFeature.createGetStartedController(shell, root)

    function openHardware() {
        root.controller.showcaseTapped();
        const sheet = Qt.createComponent("MeshHardwareSheet.qml");
        const properties = { hardware: root.controller.hardware };
        return root.feedback ? root.feedback.open(sheet, properties, null) : sheet.createObject(root, properties);
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }

    component Heading: Row {
        id: heading
        property string icon: ""
        property color tint: Brand.pinkInk
        property string title: ""
        property string subtitle: ""
        width: parent ? parent.width : 0
        spacing: 12
        MeshTile { anchors.verticalCenter: parent.verticalCenter; icon: heading.icon; tint: heading.tint }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 52
            AppText { width: parent.width; text: heading.title; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold; elide: Text.ElideRight }
            AppText { width: parent.width; text: heading.subtitle; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
        }
    }

    Flickable {
        id: page
        objectName: "getStartedList"
        anchors.fill: parent
        contentHeight: column.implicitHeight + root.topInset + 82 + root.bottomInset + 32
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        Column {
            id: column
            x: 16
            y: root.topInset + 82
            width: page.width - 32
            spacing: 14

            GlassCard {
                width: parent.width
                padding: 22
                Column {
                    width: parent.width
                    spacing: 12
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 84; height: 84; radius: 42
                        color: Brand.withOpacity(Brand.brandPink, 0.12)
                        border.color: Brand.brandPink; border.width: 2
                        AppIcon { anchors.centerIn: parent; size: 40; source: "assets/icons/cpu_bolt.svg"; color: Brand.brandPink }
                    }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.ownYourAiFuture; color: Brand.ink; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold; maximumLineCount: 2 }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.meshComputeDescription; color: Brand.muted; font.pixelSize: TextSize.body; maximumLineCount: 4 }
                }
            }

            // The showcase opens the hardware sheet wherever it is tapped.
            GlassCard {
                objectName: "getStartedShowcase"
                width: parent.width
                padding: 16
                tappable: true
                onTapped: root.openHardware()
                Column {
                    width: parent.width
                    spacing: 12
                    Rectangle {
                        width: parent.width; height: 150; radius: 16
                        gradient: Gradient {
                            GradientStop { position: 0; color: Brand.withOpacity(Brand.brandPink, 0.35) }
                            GradientStop { position: 1; color: Brand.withOpacity(Brand.brandPink, 0.08) }
                        }
                        Column {
                            anchors.centerIn: parent
                            spacing: 12
                            MeshTile { anchors.horizontalCenter: parent.horizontalCenter; width: 64; height: 64; icon: "cpu"; tint: Brand.brandPink; solid: true; iconSize: 32 }
                            GlassPill { size: "large"; anchors.horizontalCenter: parent.horizontalCenter; text: L10n.comingSoon; tint: Brand.brandPink; dot: true }
                        }
                    }
                    AppText { text: L10n.meshCompute; color: Brand.ink; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold }
                    AppText { width: parent.width; text: L10n.personalAiVpnDevice; color: Brand.muted; font.pixelSize: TextSize.footnote; maximumLineCount: 8 }
                    Flow {
                        width: parent.width
                        spacing: 8
                        GlassPill { size: "large"; text: "RTX 4090"; tint: Brand.navActive }
                        GlassPill { size: "large"; text: "128GB RAM"; tint: Brand.pinkInk }
                        GlassPill { size: "large"; text: "10Gbps"; tint: Brand.pinkInk }
                        GlassPill { size: "large"; text: "TPM 2.0"; tint: Brand.pinkInk }
                    }
                    Rectangle {
                        width: parent.width; height: 46; radius: 14
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: Brand.brandPink }
                            GradientStop { position: 1; color: Qt.darker(Brand.brandPink, 1.2) }
                        }
                        Row {
                            anchors.centerIn: parent
                            spacing: 8
                            AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.viewFullSpecs; color: "white"; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                            AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 18; source: "assets/icons/arrow_right.svg"; color: "white" }
                        }
                    }
                }
            }

            AppText { text: L10n.dualFunctionality; color: Brand.ink; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold }
            Grid {
                width: parent.width
                columns: 2
                spacing: 12
                Repeater {
                    model: [{ icon: "lightbulb_bolt", title: L10n.personalAi, text: L10n.learnsFromYourDataLocally, tint: Brand.pinkInk },
                            { icon: "shield_network", title: L10n.vpnServer, text: L10n.secureNetworkExitPoint, tint: Brand.navActive },
                            { icon: "wallet", title: L10n.earnTokens, text: L10n.getRewardedForContribution, tint: Brand.pinkInk },
                            { icon: "globe", title: L10n.globalNetwork, text: L10n.partOfMillionNodeMission, tint: Brand.pinkInk }]
                    delegate: GlassCard {
                        id: feature
                        required property var modelData
                        width: (parent.width - 12) / 2
                        padding: 14
                        Column {
                            width: parent.width
                            spacing: 8
                            MeshTile { icon: feature.modelData.icon; tint: feature.modelData.tint }
                            AppText { width: parent.width; text: feature.modelData.title; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.Bold; elide: Text.ElideRight }
                            AppText { width: parent.width; text: feature.modelData.text; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                        }
                    }
                }
            }

            GlassCard {
                width: parent.width
                padding: 16
                Column {
                    width: parent.width
                    spacing: 14
                    Heading { icon: "shield"; tint: Brand.navActive; title: L10n.twoLayerPrivacy; subtitle: L10n.yourDataNeverLeavesDevice }
                    Rectangle {
                        width: parent.width; height: 72; radius: 14
                        color: Brand.faint
                        Rectangle {
                            x: parent.width * 0.25; width: parent.width * 0.5; y: 24; height: 2
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0; color: Brand.navActive }
                                GradientStop { position: 1; color: Brand.pinkInk }
                            }
                        }
                        Row {
                            anchors.fill: parent
                            Repeater {
                                model: [{ n: "1", title: L10n.yourData, text: L10n.staysLocal, tint: Brand.navActive },
                                        { n: "2", title: L10n.patternsOnly, text: L10n.toBrelmAi, tint: Brand.pinkInk }]
                                delegate: Column {
                                    id: step
                                    required property var modelData
                                    width: parent.width / 2
                                    topPadding: 10
                                    spacing: 4
                                    Rectangle {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        width: 28; height: 28; radius: 14
                                        color: step.modelData.tint
                                        AppText { anchors.centerIn: parent; text: step.modelData.n; color: Brand.paper; font.pixelSize: TextSize.footnote; font.weight: Font.Bold }
                                    }
                                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: step.modelData.title + " · " + step.modelData.text; color: Brand.ink; font.pixelSize: TextSize.small }
                                }
                            }
                        }
                    }
                }
            }

            GlassCard {
                width: parent.width
                padding: 16
                Column {
                    width: parent.width
                    spacing: 14
                    Heading { icon: "link"; tint: Brand.navActive; title: L10n.alreadyHaveOne; subtitle: L10n.pairYourDeviceToApp }
                    Row {
                        width: parent.width
                        spacing: 12
                        MeshActionTile { objectName: "getStartedScanQr"; width: (parent.width - 12) / 2; icon: "qr_scan"; label: L10n.scanQr; tint: Brand.pinkInk; onTapped: root.controller.openPairing() }
                        MeshActionTile { objectName: "getStartedDiscover"; width: (parent.width - 12) / 2; icon: "wifi_router"; label: L10n.discover; tint: Brand.navActive; onTapped: root.controller.openDiscovery() }
                    }
                }
            }

            GlassCard {
                width: parent.width
                padding: 16
                Column {
                    width: parent.width
                    spacing: 14
                    Heading { icon: "wallet"; tint: Brand.pinkInk; title: L10n.earnBrelmTokens; subtitle: L10n.multipleRewardStreams }
                    Flow {
                        width: parent.width
                        spacing: 8
                        GlassPill { size: "large"; text: L10n.aiCompute; icon: TintedIcon.path("cpu_bolt"); tint: Brand.pinkInk }
                        GlassPill { size: "large"; text: L10n.vpnTraffic; icon: TintedIcon.path("shield_network"); tint: Brand.pinkInk }
                        GlassPill { size: "large"; text: L10n.aiTraining; icon: TintedIcon.path("lightbulb_bolt"); tint: Brand.pinkInk }
                        GlassPill { size: "large"; text: L10n.earlyAdopter; icon: TintedIcon.path("star"); tint: Brand.pinkInk }
                    }
                }
            }
        }
    }

    MeshHeader {
        objectName: "getStartedHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        topInset: root.topInset
        backdrop: page
        iconAsset: "assets/icons/cpu_bolt.svg"
        title: L10n.meshCompute
        onLeadingTapped: root.controller.back()
    }
}
