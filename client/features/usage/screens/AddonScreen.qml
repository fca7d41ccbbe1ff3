pragma ComponentBehavior: Bound
import QtQuick
import QtQml.Models
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Usage

// The usage screen over its AddonScreenController: the bandwidth and devices tabs as swipeable
// pages that can each be pulled to reload, under a floating header with the tab bar.
Item {
    id: root
    objectName: "addonScreen"
    // On a route the screen asks the shell for its controller; tests hand it in.
    property AppShell shell: null
    property int initialTab: 0
    property AddonScreenController controller: shell ? UsageFeature.createAddonController(shell, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    readonly property bool ready: controller !== null
    readonly property real headerBottom: root.topInset + 12 + 50 + 10 + 46
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.screenShown() }
    Component.onCompleted: pager.currentIndex = initialTab < 1 ? 0 : 1
    // A failed load shows once, after the frame that drew it.
    Connections {
        target: root.controller
        function onChanged() { errorAfterFrame.restart(); }
    }
    Timer { id: errorAfterFrame; interval: 0; onTriggered: root.showError() }
    function showError() {
        if (!root.ready) return;
        const message = root.controller.takeError();
        if (message.length > 0 && root.feedback) root.feedback.showGlassSnackBar(message, "error");
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    ListView {
        id: pager
        objectName: "addonPager"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 250
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        cacheBuffer: width * 2
        model: ObjectModel {
            GlassRefreshFlickable {
                id: bandwidthPage
                objectName: "addonBandwidthPage"
                width: pager.width
                height: pager.height
                contentHeight: bandwidthColumn.height + bandwidthColumn.y + 40
                accent: Brand.navActive
                indicatorY: root.headerBottom + 8
                refreshing: root.ready && root.controller.refreshing
                onRefreshRequested: root.controller.refresh()
                readonly property string key: root.ready ? root.controller.bandwidthPageKey : ""
                onKeyChanged: contentY = originY
                GlassSpinner {
                    objectName: "addonBandwidthLoading"
                    x: (bandwidthPage.width - width) / 2
                    y: (bandwidthPage.height - height) / 2
                    width: 32; height: 32
                    color: Brand.navActive
                    visible: root.ready && root.controller.bandwidthBody === "loading"
                }
                Column {
                    id: bandwidthColumn
                    x: 16
                    y: root.headerBottom + 16
                    width: bandwidthPage.width - 32
                    spacing: 14
                    readonly property var card: root.ready ? root.controller.bandwidthCard : ({})
                    GlassCard {
                        objectName: "addonUnlimited"
                        width: parent.width
                        visible: root.ready && root.controller.bandwidthBody === "unlimited"
                        Column {
                            width: parent.width
                            spacing: 10
                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 64; height: 64; radius: 32
                                color: Brand.withOpacity(Brand.navActive, 0.16)
                                AppIcon { anchors.centerIn: parent; source: "assets/icons/infinity.svg"; size: 32; color: Brand.navActive }
                            }
                            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: bandwidthColumn.card.unlimitedTitle || ""; color: Brand.ink; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold }
                            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: bandwidthColumn.card.unlimitedText || ""; color: Brand.mutedStrong; font.pixelSize: TextSize.body; maximumLineCount: 2; wrapMode: Text.WordWrap }
                        }
                    }
                    UsageMeterCard {
                        objectName: "addonBandwidth"
                        width: parent.width
                        visible: root.ready && root.controller.bandwidthBody === "usage"
                        icon: "chart"
                        tint: ((bandwidthColumn.card.role || "") === "neutral" ? Brand.neutral : Brand.tone(Brand.dark, bandwidthColumn.card.role || ""))
                        title: bandwidthColumn.card.title || ""
                        figures: bandwidthColumn.card.figures || ""
                        value: bandwidthColumn.card.percent || ""
                        progress: bandwidthColumn.card.progress || 0
                        lines: [bandwidthColumn.card.left || "", bandwidthColumn.card.resets || ""].filter(line => line.length > 0)
                    }
                    AppText {
                        objectName: "addonAddonsHeading"
                        width: parent.width
                        visible: root.ready && root.controller.activeAddons.length > 0
                        text: bandwidthColumn.card.addonsHeading || ""
                        textStyle: "heading"
                        color: Brand.ink
                        font.pixelSize: TextSize.titleLarge
                    }
                    Repeater {
                        model: root.ready ? root.controller.activeAddons : []
                        delegate: GlassCard {
                            id: addon
                            required property var modelData
                            required property int index
                            objectName: "addonActive_" + addon.index
                            width: parent ? parent.width : 0
                            Item {
                                width: parent.width
                                height: 48
                                UsageIconTile { id: addonTile; anchors.left: parent.left; icon: "check_circle"; tint: Brand.navActive }
                                Column {
                                    anchors.left: addonTile.right
                                    anchors.leftMargin: 14
                                    anchors.right: days.left
                                    anchors.rightMargin: 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 2
                                    AppText { width: parent.width; text: addon.modelData.name; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold }
                                    AppText { width: parent.width; text: addon.modelData.remaining; color: Brand.mutedStrong; font.pixelSize: TextSize.footnote }
                                }
                                AppText {
                                    id: days
                                    objectName: "addonDays"
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: addon.modelData.days || ""
                                    color: addon.modelData.soon === true ? Brand.pinkInk : Brand.mutedStrong
                                    font.pixelSize: TextSize.footnote
                                    font.weight: Font.DemiBold
                                }
                            }
                        }
                    }
                }
            }
            GlassRefreshFlickable {
                id: devicesPage
                objectName: "addonDevicesPage"
                width: pager.width
                height: pager.height
                contentHeight: devicesColumn.height + devicesColumn.y + 40
                accent: Brand.navActive
                indicatorY: root.headerBottom + 8
                refreshing: root.ready && root.controller.refreshing
                onRefreshRequested: root.controller.refresh()
                readonly property string key: root.ready ? root.controller.devicesPageKey : ""
                onKeyChanged: contentY = originY
                GlassSpinner {
                    objectName: "addonDevicesLoading"
                    x: (devicesPage.width - width) / 2
                    y: (devicesPage.height - height) / 2
                    width: 32; height: 32
                    color: Brand.navActive
                    visible: root.ready && root.controller.devicesLoading
                }
                Column {
                    id: devicesColumn
                    x: 16
                    y: root.headerBottom + 16
                    width: devicesPage.width - 32
                    readonly property var card: root.ready ? root.controller.deviceCard : ({})
                    UsageMeterCard {
                        objectName: "addonDevices"
                        width: parent.width
                        visible: root.ready && !root.controller.devicesLoading
                        icon: "devices"
                        tint: ((devicesColumn.card.role || "") === "neutral" ? Brand.neutral : Brand.tone(Brand.dark, devicesColumn.card.role || ""))
                        title: devicesColumn.card.title || ""
                        figures: devicesColumn.card.figures || ""
                        value: devicesColumn.card.pill || ""
                        valueInPill: true
                        progress: devicesColumn.card.progress || 0
                    }
                }
            }
        }
    }

    Column {
        width: root.width
        spacing: 10
        GlassPillHeader {
            objectName: "addonHeader"
            width: root.width
            topInset: root.topInset
            title: root.ready ? root.controller.title : ""
            iconAsset: "assets/icons/puzzle.svg"
            iconColor: Brand.navActive
            onBack: if (root.ready) root.controller.back()
        }
        GlassCard {
            x: 20
            width: root.width - 40
            height: 46
            radius: 23
            padding: 4
            Row {
                width: parent.width
                height: parent.height
                Repeater {
                    model: [L10n.bandwidth, L10n.devices]
                    delegate: Item {
                        id: tab
                        required property string modelData
                        required property int index
                        readonly property bool chosen: pager.currentIndex === tab.index
                        objectName: "addonTab_" + tab.index
                        width: parent ? parent.width / 2 : 0
                        height: 38
                        AppText {
                            id: tabText
                            anchors.centerIn: parent
                            tooltip: false
                            text: tab.modelData
                            color: tab.chosen ? Brand.navActive : Brand.withOpacity(Brand.ink, 0.6)
                            font.pixelSize: TextSize.body
                            font.weight: Font.DemiBold
                        }
                        Rectangle {
                            anchors.top: tabText.bottom
                            anchors.topMargin: 4
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: tabText.implicitWidth
                            height: 2
                            radius: 1
                            visible: tab.chosen
                            color: Brand.navActive
                        }
                        MouseArea { anchors.fill: parent; onClicked: pager.currentIndex = tab.index }
                    }
                }
            }
        }
    }
}
