pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Support
import BrelmX.Profile

// The account's services over its ServicesScreenController: a floating header (back, title,
// refresh) over a list that can always be pulled to refresh: how many services are active,
// the VPN, Smart DNS, assistant and mesh cards, and the quick actions.
Item {
    id: root
    objectName: "servicesScreen"
    // On a route the screen asks the shell for its controller; tests hand it in.
    property AppShell shell: null
    property ServicesScreenController controller: shell ? ProfileFeature.createServicesController(shell, SupportFeature, root) : null
    property real topInset: 0
    // The window's sheet host, handed to every screen: the chat opens in it.
    property GlassFeedbackHost feedback: null
    readonly property bool ready: controller !== null
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.start() }

    function openChat() {
        if (!root.feedback) return;
        const chat = root.controller.openChat();
        root.feedback.open(chatSheet, { chat: chat }, function() { root.controller.closeChat(); });
    }

    Component {
        id: chatSheet
        ServicesChatSheet {}
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    GlassRefreshFlickable {
        id: scroller
        objectName: "servicesScroller"
        anchors.fill: parent
        visible: root.ready
        contentHeight: page.y + page.height + 32
        refreshing: root.ready && root.controller.refreshing
        indicatorY: header.y + header.height + 8
        onRefreshRequested: root.controller.refresh()
        // Not named `content`: inside a GlassCard delegate that name is the card's own children.
        Column {
            id: page
            x: 16
            y: header.y + header.height + 16
            width: scroller.width - 32
            spacing: 16
            GlassCard {
                id: overview
                objectName: "servicesOverview"
                readonly property var data: root.ready ? root.controller.overview : ({})
                readonly property color tone: Brand.navActive
                width: page.width
                padding: 16
                fillColor: Brand.withOpacity(tone, 0.06)
                borderColor: Brand.withOpacity(tone, 0.25)
                Item {
                    width: parent.width
                    height: 52
                    Rectangle {
                        id: hub
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: 52; height: 52; radius: 16
                        color: Brand.withOpacity(overview.tone, 0.14)
                        AppIcon { anchors.centerIn: parent; source: "assets/icons/hub.svg"; size: 26; color: overview.tone }
                    }
                    Column {
                        anchors.left: hub.right; anchors.leftMargin: 12
                        anchors.right: pill.left; anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        AppText {
                            width: parent.width; horizontalAlignment: Text.AlignLeft
                            text: overview.data.title ?? ""; color: Brand.ink
                            font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold; elide: Text.ElideRight
                        }
                        AppText {
                            objectName: "servicesActiveCount"
                            width: parent.width; horizontalAlignment: Text.AlignLeft
                            text: overview.data.count ?? ""; color: Brand.muted; font.pixelSize: TextSize.footnote
                            elide: Text.ElideRight
                        }
                    }
                    GlassPill {
                        id: pill
                        objectName: "servicesActivePill"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: overview.data.pill ?? ""
                        tint: overview.data.active ? Brand.navActive : Brand.muted
                    }
                }
            }
            Repeater {
                model: root.ready ? root.controller.cards : []
                delegate: ServicesCard {
                    required property var modelData
                    objectName: "servicesCard_" + modelData.id
                    width: page.width
                    entry: modelData
                    onTapped: root.controller.cardTapped(modelData.id)
                    onButtonTapped: modelData.id === "ai" ? root.openChat() : root.controller.buttonTapped(modelData.id)
                }
            }
            ProfileSectionHeader { title: root.ready ? root.controller.quickActionsTitle : "" }
            Row {
                id: actions
                width: page.width
                spacing: 12
                Repeater {
                    model: root.ready ? root.controller.quickActions : []
                    delegate: GlassCard {
                        id: action
                        required property var modelData
                        required property int index
                        objectName: "servicesQuickAction" + index
                        width: (actions.width - 12) / 2
                        padding: 14
                        radius: 16
                        tappable: true
                        onTapped: root.controller.quickActionTapped(index)
                        Column {
                            width: parent.width
                            spacing: 8
                            AppIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                source: action.modelData.icon; size: 24; color: Brand.navActive
                            }
                            AppText {
                                width: parent.width; horizontalAlignment: Text.AlignHCenter
                                text: action.modelData.label; color: Brand.ink
                                font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold; elide: Text.ElideRight
                            }
                        }
                    }
                }
            }
        }
    }

    Row {
        id: header
        x: 16
        y: root.topInset + 12
        width: root.width - 32
        spacing: 10
        GlassCircleButton {
            objectName: "servicesBack"
            width: 48; height: 48
            iconAsset: RtlHelper.getBackArrowSvg(L10n.rtl)
            onClicked: if (root.ready) root.controller.back()
        }
        GlassContainer {
            width: header.width - 116
            height: 48
            radius: 24
            padding: 0
            AppIcon {
                id: titleIcon
                anchors.left: parent.left; anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                source: "assets/icons/widget.svg"; size: 20; color: Brand.navActive
            }
            AppText {
                anchors.left: titleIcon.right; anchors.leftMargin: 10
                anchors.right: parent.right; anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignLeft
                text: root.ready ? root.controller.title : ""
                color: Brand.ink
                font.pixelSize: TextSize.subtitle; font.weight: Font.Bold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        GlassCircleButton {
            objectName: "servicesRefresh"
            width: 48; height: 48
            iconAsset: "assets/icons/refresh.svg"
            onClicked: if (root.ready) root.controller.refresh()
        }
    }
}
