pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The bridge page over BridgeSettingsController: the connection flow, the main toggle, the
// selection mode, the bridge list, the chosen bridge and how bridging works. Every value
// comes from the controller; the page keeps only its motion value and the pull gesture.
Item {
    id: root
    objectName: "bridgeSettingsScreen"
    // On a route the page asks the shell for its controller; tests hand it in.
    property AppShell shell: null
    property BridgeSettingsController controller: shell ? shell.createBridgeSettingsController(root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    // Without a controller no bridge card shows.
    property chosenBridge noBridge
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    readonly property bool ready: controller !== null
    readonly property bool bridging: ready && controller.enabled
    readonly property color accent: Brand.pinkInk
    readonly property color success: Brand.navActive
    readonly property color grey: Brand.text3

    // Runs 0 to 1 in 2 s and starts again; the flow arrows read it.
    property real motion
    NumberAnimation on motion { from: 0; to: 1; duration: 2000; loops: Animation.Infinite }
    // After the first frame of each opening.
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.screenShown() }

    function openGuide() {
        if (root.feedback) root.feedback.showGlassGuide(root.controller.guideSections, L10n.bridgeGuide);
    }
    function arrowColor(arrow) {
        if (!root.bridging) return Brand.withOpacity(root.grey, 0.3);
        const alpha = root.controller.arrowAlpha(root.motion, arrow);
        return Brand.withOpacity(root.accent, alpha / 255);
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }

    GlassSpinner {
        objectName: "bridgeSettingsLoading"
        anchors.centerIn: parent
        width: 32; height: 32
        visible: root.ready && root.controller.showLoading
    }

    component FlowNode: Column {
        id: node
        property string icon: ""
        property string label: ""
        property color tone: Brand.text
        property bool highlighted: false
        width: 58
        spacing: 6
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 46; height: 46; radius: 23
            color: Brand.withOpacity(node.tone, node.highlighted ? 0.2 : 0.1)
            border.width: node.highlighted ? 2 : 0
            border.color: node.tone
            Rectangle {
                anchors.fill: parent
                anchors.margins: -5
                radius: width / 2
                color: "transparent"
                border.width: 5
                border.color: Brand.withOpacity(node.tone, 0.15)
                visible: node.highlighted
            }
            AppIcon { anchors.centerIn: parent; source: node.icon; size: 22; color: node.tone }
        }
        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: node.label; font.pixelSize: 11; color: Brand.text2 }
    }
    component FlowArrow: Item {
        id: arrow
        property int index: 0
        width: 18; height: 46
        AppIcon {
            anchors.centerIn: parent
            source: "assets/icons/arrow_right.svg"
            size: 16
            color: root.arrowColor(arrow.index)
        }
    }
    component ModeCard: GlassCard {
        id: mode
        property string icon: ""
        property string title: ""
        property string subtitle: ""
        property bool marked: false
        height: 96
        padding: 14
        tappable: true
        borderWidth: marked ? 1.5 : 1
        borderColor: marked ? root.accent : Brand.glassBorder
        fillColor: marked ? Brand.withOpacity(root.accent, 0.1) : Brand.glassFill
        Behavior on fillColor { ColorAnimation { duration: 200 } }
        Column {
            width: parent.width
            spacing: 6
            AppIcon { source: mode.icon; size: 22; color: mode.marked ? root.accent : Brand.text2 }
            AppText { width: parent.width; text: mode.title; font.pixelSize: 15; font.weight: Font.Bold; color: mode.marked ? root.accent : Brand.text }
            AppText { width: parent.width; text: mode.subtitle; font.pixelSize: 12; color: Brand.text2 }
        }
    }
    component Heading: AppText {
        font.pixelSize: 13
        font.weight: Font.Bold
        color: Brand.text2
    }

    Flickable {
        id: body
        objectName: "bridgeSettingsBody"
        anchors.fill: parent
        anchors.topMargin: header.height + 12
        contentHeight: content.implicitHeight + 40
        boundsBehavior: Flickable.DragAndOvershootBounds
        visible: root.ready && !root.controller.showLoading
        clip: true
        // Pulled down past the edge: the page loads everything again.
        onDragEnded: if (contentY < -72 && root.ready) root.controller.pullToRefresh()
        GlassSpinner {
            objectName: "bridgeSettingsRefreshing"
            anchors.horizontalCenter: parent.horizontalCenter
            y: -40
            width: 24; height: 24
            visible: root.ready && root.controller.refreshing
        }
        Column {
            id: content
            x: 20
            width: parent.width - 40
            spacing: 14

            GlassCard {
                objectName: "bridgeFlowCard"
                width: parent.width
                height: flowColumn.implicitHeight + 40
                Column {
                    id: flowColumn
                    width: parent.width
                    spacing: 14
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 4
                        FlowNode { icon: "assets/icons/smartphone.svg"; label: L10n.you; tone: Brand.text }
                        FlowArrow { objectName: "bridgeFlowArrow0"; index: 0 }
                        FlowNode {
                            objectName: "bridgeFlowBridge"
                            icon: "assets/icons/route.svg"
                            label: L10n.bridgeLabel
                            tone: root.bridging ? root.accent : root.grey
                            highlighted: root.bridging
                        }
                        FlowArrow { objectName: "bridgeFlowArrow1"; index: 1 }
                        FlowNode { icon: "assets/icons/server_exit.svg"; label: L10n.exitLabel; tone: root.success }
                        FlowArrow { objectName: "bridgeFlowArrow2"; index: 2 }
                        FlowNode { icon: "assets/icons/global_internet.svg"; label: L10n.internetTab; tone: root.success }
                    }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: pill.implicitWidth + 24
                        height: 30
                        radius: 15
                        color: Brand.withOpacity(root.bridging ? root.success : root.grey, 0.12)
                        Row {
                            id: pill
                            anchors.centerIn: parent
                            spacing: 8
                            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 8; height: 8; radius: 4; color: root.bridging ? root.success : root.grey }
                            AppText { objectName: "bridgeFlowStatus"; text: root.ready ? root.controller.flowStatus : ""; font.pixelSize: 12; font.weight: Font.DemiBold }
                        }
                    }
                }
            }

            GlassCard {
                objectName: "bridgeTip"
                width: parent.width
                height: tipText.implicitHeight + 32
                padding: 16
                fillColor: Brand.withOpacity(root.accent, 0.06)
                Row {
                    width: parent.width
                    spacing: 10
                    AppIcon { source: "assets/icons/info_circle.svg"; size: 20; color: root.accent }
                    AppText { id: tipText; width: parent.width - 30; text: L10n.useBridgeModeWhenDirectFails; wrapMode: Text.Wrap; font.pixelSize: 13; color: Brand.text2 }
                }
            }

            SettingToggle {
                objectName: "bridgeEnableToggle"
                accent: root.accent
                icon: "assets/icons/branching_paths.svg"
                title: L10n.enableBridge
                subtitle: root.ready ? root.controller.toggleSubtitle : ""
                value: root.bridging
                Behavior on borderColor { ColorAnimation { duration: 300 } }
                onToggled: root.controller.toggleEnabled()
            }

            Column {
                objectName: "bridgeModes"
                visible: root.bridging
                width: parent.width
                spacing: 10
                Heading { text: L10n.selectionMode }
                Row {
                    width: parent.width
                    spacing: 12
                    ModeCard {
                        objectName: "bridgeModeAuto"
                        width: (parent.width - 12) / 2
                        icon: "assets/icons/sparkle.svg"
                        title: L10n.bridgeModeAuto
                        subtitle: L10n.bridgeModeBestBridge
                        marked: root.ready && root.controller.autoSelect
                        onTapped: root.controller.chooseAutoSelect(true)
                    }
                    ModeCard {
                        objectName: "bridgeModeManual"
                        width: (parent.width - 12) / 2
                        icon: "assets/icons/sliders.svg"
                        title: L10n.bridgeModeManual
                        subtitle: L10n.bridgeModeChooseServer
                        marked: root.ready && !root.controller.autoSelect
                        onTapped: root.controller.chooseAutoSelect(false)
                    }
                }
            }

            Column {
                objectName: "bridgeList"
                visible: root.ready && root.controller.showBridgeList
                width: parent.width
                spacing: 10
                readonly property var cards: root.ready ? root.controller.bridgeCards : []
                GlassCard {
                    objectName: "bridgeListEmpty"
                    visible: parent.cards.length === 0
                    width: parent.width
                    height: visible ? 110 : 0
                    Column {
                        width: parent.width
                        spacing: 8
                        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/cloud_off.svg"; size: 28; color: Brand.text3 }
                        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.noBridgeServersAvailable; color: Brand.text2 }
                    }
                }
                Item {
                    visible: parent.cards.length > 0
                    width: parent.width
                    height: visible ? 22 : 0
                    Heading { anchors.left: parent.left; text: L10n.selectBridgeServer }
                    AppText { objectName: "bridgeAvailable"; anchors.right: parent.right; text: root.ready ? root.controller.availableText : ""; font.pixelSize: 12; color: Brand.text3 }
                }
                ListView {
                    objectName: "bridgeCards"
                    visible: parent.cards.length > 0
                    width: parent.width
                    height: visible ? 160 : 0
                    orientation: ListView.Horizontal
                    spacing: 12
                    clip: true
                    model: parent.cards
                    delegate: BridgeServerCard {
                        required property var modelData
                        required property int index
                        objectName: "bridgeCard" + index
                        flag: modelData.flag
                        country: modelData.country
                        status: modelData.status
                        online: modelData.online
                        selected: modelData.selected
                        onTapped: root.controller.chooseBridge(modelData.id)
                    }
                }
            }

            GlassCard {
                id: chosen
                objectName: "bridgeChosen"
                readonly property chosenBridge bridge: root.ready ? root.controller.chosenBridge : root.noBridge
                readonly property bool recommended: bridge.badge === "recommended"
                visible: bridge.shown
                width: parent.width
                height: visible ? 92 : 0
                padding: 14
                Row {
                    width: parent.width
                    spacing: 12
                    Rectangle {
                        width: 56; height: 56; radius: 14
                        color: Brand.withOpacity(Brand.text, 0.06)
                        Text { textFormat: Text.PlainText; anchors.centerIn: parent; text: chosen.bridge.flag; font.family: "Noto Color Emoji"; font.pixelSize: 28 }
                    }
                    Column {
                        width: parent.width - 68
                        spacing: 6
                        Rectangle {
                            width: badgeRow.implicitWidth + 16
                            height: 22
                            radius: 11
                            color: Brand.withOpacity(root.accent, 0.14)
                            Row {
                                id: badgeRow
                                anchors.centerIn: parent
                                spacing: 4
                                AppIcon { source: chosen.recommended ? "assets/icons/sparkle.svg" : "assets/icons/check_plain.svg"; size: 12; color: root.accent }
                                AppText { objectName: "bridgeChosenBadge"; text: chosen.bridge.badgeText; font.pixelSize: 11; font.weight: Font.Bold; color: root.accent }
                            }
                        }
                        AppText { objectName: "bridgeChosenCountry"; width: parent.width; text: chosen.bridge.country; font.pixelSize: 16; font.weight: Font.Bold }
                        Row {
                            spacing: 12
                            Row {
                                spacing: 6
                                Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 7; height: 7; radius: 3.5; color: chosen.bridge.online ? root.success : Brand.danger }
                                AppText { text: chosen.bridge.onlineText; font.pixelSize: 12; color: Brand.text2 }
                            }
                            Row {
                                spacing: 4
                                visible: chosen.bridge.latency.length > 0
                                AppIcon { source: "assets/icons/speedometer.svg"; size: 14; color: Brand.text2 }
                                AppText { objectName: "bridgeChosenLatency"; text: chosen.bridge.latency; font.pixelSize: 12; color: Brand.text2 }
                            }
                        }
                    }
                }
            }

            GlassCard {
                objectName: "bridgeHowItWorks"
                width: parent.width
                height: howColumn.implicitHeight + 40
                Column {
                    id: howColumn
                    width: parent.width
                    spacing: 8
                    Row {
                        spacing: 8
                        AppIcon { source: "assets/icons/lightbulb.svg"; size: 20; color: root.accent }
                        AppText { text: L10n.howBridgeWorks; font.pixelSize: 16; font.weight: Font.Bold }
                    }
                    Repeater {
                        model: [
                            { title: L10n.bridgeStepConnectToBridge, description: L10n.bridgeStepConnectToBridgeDesc },
                            { title: L10n.bridgeStepSecureTunnel, description: L10n.bridgeStepSecureTunnelDesc },
                            { title: L10n.bridgeStepAccessInternet, description: L10n.bridgeStepAccessInternetDesc }
                        ]
                        delegate: Column {
                            id: step
                            required property var modelData
                            required property int index
                            width: parent ? parent.width : 0
                            spacing: 4
                            Rectangle {
                                visible: step.index > 0
                                anchors.left: parent.left
                                anchors.leftMargin: 13
                                width: 2; height: 14
                                color: Brand.withOpacity(root.accent, 0.3)
                            }
                            Row {
                                width: parent.width
                                spacing: 12
                                Rectangle {
                                    width: 28; height: 28; radius: 14
                                    color: Brand.withOpacity(root.accent, 0.15)
                                    AppText { anchors.centerIn: parent; text: String(step.index + 1); font.weight: Font.Bold; color: root.accent }
                                }
                                Column {
                                    width: parent.width - 40
                                    AppText { width: parent.width; text: step.modelData.title; font.pixelSize: 14; font.weight: Font.DemiBold }
                                    AppText { width: parent.width; text: step.modelData.description; wrapMode: Text.Wrap; font.pixelSize: 12; color: Brand.text2 }
                                }
                            }
                        }
                    }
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
                objectName: "bridgeSettingsBack"
                width: 50; height: 50; radius: 25; padding: 0
                tappable: true
                onTapped: root.controller.back()
                AppIcon { x: 14; y: 14; size: 22; color: Brand.text; source: RtlHelper.getBackArrowSvg(L10n.rtl); LayoutMirroring.enabled: false }
            }
            GlassCard {
                width: parent.width - 60; height: 50; radius: 25; padding: 0
                Row {
                    x: 16
                    width: parent.width - 32
                    height: 50
                    spacing: 8
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/route.svg"; size: 20; color: Brand.text }
                    AppText {
                        objectName: "bridgeSettingsTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 60
                        text: L10n.bridgeMode
                        elide: Text.ElideRight
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                    }
                    AppIcon {
                        objectName: "bridgeGuideButton"
                        anchors.verticalCenter: parent.verticalCenter
                        source: "assets/icons/question_circle.svg"
                        size: 20
                        color: Brand.text2
                        TapHandler { onTapped: root.openGuide() }
                    }
                }
            }
        }
    }
}
