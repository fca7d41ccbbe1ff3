pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Security

// The threat feed over its ThreatFeedController: the feed tab (figures, search, the service's
// filters, the endless list) and the lookup tab, under a floating header with the tab switch.
Item {
    id: root
    objectName: "threatFeedScreen"
    property AppShell shell: null
    property ThreatFeedController controller: shell ? SecurityFeature.createThreatFeedController(shell, root) : null
    property real topInset: 0
    property GlassFeedbackHost feedback: null
    property int tab: 0
    readonly property bool ready: controller !== null
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.screenShown() }
    Connections {
        target: root.controller
        function onMessageShown(message, type) { if (root.feedback) root.feedback.showGlassSnackBar(message, type); }
    }
    function openDetail(id) {
        if (root.controller.hasDetail(id)) detailSheet.createObject(root, { entry: root.controller.detail(id), controller: root.controller });
    }
    Component { id: detailSheet; ThreatDetailSheet {} }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    ThreatFeedHeader {
        id: feedHeader
        anchors.top: topBar.bottom
        anchors.topMargin: 12
        x: 20
        width: parent.width - 40
        visible: root.ready && root.tab === 0
        controller: root.controller
    }
    ListView {
        id: feed
        objectName: "threatFeedList"
        anchors.top: feedHeader.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        visible: root.ready && root.tab === 0
        clip: true
        spacing: 12
        boundsBehavior: Flickable.DragOverBounds
        model: root.ready && root.controller.feedState === "list" ? root.controller.items : []
        onDragEnded: if (contentY < originY - 70) root.controller.refresh()
        onContentYChanged: if (root.ready && contentHeight > 0 && contentY + height >= originY + contentHeight - 200) root.controller.loadMore()
        delegate: ThreatCard {
            required property threatView modelData
            x: 20
            width: feed.width - 40
            entry: modelData
            onCopyRequested: text => root.controller.copy(text)
            onOpened: root.openDetail(modelData.id)
        }
        footer: Item {
            width: feed.width
            height: root.ready && root.controller.feedState === "list" && root.controller.hasMore ? 64 : 24
            GlassSpinner { anchors.centerIn: parent; width: 24; height: 24; color: Brand.navActive; visible: parent.height > 24 }
        }
    }

    ThreatLookupTab {
        anchors.fill: parent
        topMargin: topBar.height + 12
        visible: root.ready && root.tab === 1
        controller: root.controller
    }

    Column {
        id: topBar
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 10
        GlassPillHeader {
            width: parent.width
            topInset: root.topInset
            title: L10n.threatIntelligenceTitle
            iconAsset: TintedIcon.path("shield_check")
            iconColor: Brand.navActive
            trailingIcon: TintedIcon.path("refresh")
            onBack: if (root.shell) root.shell.leavePage()
            onTrailingTapped: if (root.ready) root.controller.refresh()
        }
        GlassCard {
            x: 20
            width: parent.width - 40
            height: 44
            radius: 22
            padding: 4
            Row {
                anchors.fill: parent
                Repeater {
                    model: [L10n.feedTab, L10n.lookupTab]
                    delegate: Rectangle {
                        id: tabButton
                        required property string modelData
                        required property int index
                        objectName: "threatTab" + index
                        width: parent.width / 2
                        height: 36
                        radius: 18
                        color: root.tab === index ? Brand.withOpacity(Brand.navActive, 0.18) : "transparent"
                        AppText { anchors.centerIn: parent; text: tabButton.modelData; color: root.tab === tabButton.index ? Brand.navActive : Brand.muted; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
                        MouseArea { anchors.fill: parent; onClicked: root.tab = tabButton.index }
                    }
                }
            }
        }
    }
}
