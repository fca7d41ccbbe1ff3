import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.StaticIp

// The static-IP dashboard over its StaticIpScreenController: the plan, one card per address,
// and the regions where one more can be had, under a floating header.
Item {
    id: root
    objectName: "staticIpScreen"
    // On a route the screen asks the shell for its controller; tests hand it in.
    property AppShell shell: null
    property StaticIpScreenController controller: shell ? StaticIpFeature.createController(shell, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    readonly property bool ready: controller !== null
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.screenShown() }

    function allocate(region) {
        if (!root.feedback) { root.controller.allocate(region); return; }
        root.feedback.showGlassConfirmDialog(L10n.staticIp, L10n.portForwardingDescription, "assets/icons/globe.svg",
                                             L10n.confirm, L10n.cancel, {}, function(confirmed) {
            if (confirmed && root.ready) root.controller.allocate(region);
        });
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }

    GlassSpinner {
        objectName: "staticIpLoading"
        anchors.centerIn: parent
        width: 32; height: 32
        color: Brand.navActive
        visible: root.ready && root.controller.body === "loading"
    }

    Column {
        objectName: "staticIpError"
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 14
        visible: root.ready && root.controller.body === "error"
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72; height: 72; radius: 36
            color: Brand.withOpacity(Brand.danger, 0.14)
            AppIcon { anchors.centerIn: parent; source: "assets/icons/danger.svg"; size: 32; color: Brand.danger }
        }
        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.error; color: Brand.ink; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: root.ready ? root.controller.errorText : ""; color: Brand.muted; font.pixelSize: TextSize.body; wrapMode: Text.Wrap }
        GlassButton { objectName: "staticIpRetry"; width: parent.width; label: L10n.retry; onClicked: root.controller.retry() }
    }

    GlassRefreshFlickable {
        id: content
        objectName: "staticIpContent"
        anchors.fill: parent
        visible: root.ready && root.controller.body === "content"
        contentHeight: column.height + root.topInset + 120
        accent: Brand.navActive
        indicatorY: root.topInset + 84
        refreshing: root.ready && root.controller.refreshing
        onRefreshRequested: root.controller.refresh()

        Column {
            id: column
            x: 16
            y: root.topInset + 84
            width: content.width - 32
            spacing: 14

            StaticIpSubscriptionCard {
                width: column.width
                card: root.ready ? root.controller.subscription : ({})
                visible: root.ready && root.controller.subscribed
            }
            StaticIpSectionHeader { width: column.width; title: L10n.staticIp }
            Repeater {
                model: root.ready ? root.controller.allocations : []
                delegate: StaticIpAllocationCard {
                    required property var modelData
                    width: parent ? parent.width : 0
                    card: modelData
                }
                onItemAdded: (index, item) => {
                    item.opened.connect(id => root.controller.openAllocation(id));
                    item.copied.connect(address => root.controller.copyAddress(address));
                }
            }
            GlassCard {
                objectName: "staticIpEmpty"
                width: column.width
                visible: root.ready && root.controller.allocations.length === 0
                Column {
                    width: parent.width
                    spacing: 10
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 56; height: 56; radius: 28
                        color: Brand.withOpacity(Brand.navActive, 0.14)
                        AppIcon { anchors.centerIn: parent; source: "assets/icons/map_point.svg"; size: 26; color: Brand.navActive }
                    }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.staticIp; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold }
                }
            }
            StaticIpSectionHeader { width: column.width; title: L10n.add; visible: root.ready && root.controller.showRegionSelector }
            GlassCard {
                objectName: "staticIpUnavailable"
                width: column.width
                visible: root.ready && root.controller.showRegionSelector && root.controller.regions.length === 0
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.unavailable; color: Brand.muted; font.pixelSize: TextSize.body }
            }
            Repeater {
                model: root.ready && root.controller.showRegionSelector ? root.controller.regions : []
                delegate: StaticIpRegionTile {
                    required property var modelData
                    width: parent ? parent.width : 0
                    tile: modelData
                }
                onItemAdded: (index, item) => item.chosen.connect(region => root.allocate(region))
            }
        }
    }

    GlassPillHeader {
        objectName: "staticIpHeader"
        width: root.width
        topInset: root.topInset
        title: L10n.staticIp
        iconAsset: "assets/icons/globe.svg"
        trailingIcon: "assets/icons/question_circle.svg"
        onBack: if (root.ready) root.controller.back()
        onTrailingTapped: if (root.feedback && root.ready) root.feedback.showGlassGuide(root.controller.guideSections, L10n.staticIp, 0.7, 0.9)
    }
}
