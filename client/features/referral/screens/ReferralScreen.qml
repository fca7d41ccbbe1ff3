pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The referral screen over its ReferralScreenController. Standalone (the route): the three
// pages in a swipeable pager under a floating header and above a floating tab bar. Embedded
// (the wallet screen): only the page `initialTab` selects, with no header, bar or backdrop;
// the host gives `shell` (or a controller) and listens to `goToInvite` on the network page.
Item {
    id: root
    objectName: "referralScreen"
    property var shell: null
    property bool embedded: false
    // The route says so; the embedded flag decides.
    property bool standalone: !embedded
    property int initialTab: 0
    property var controller: shell ? ReferralFeature.createController(shell, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    property real bottomInset: 0
    readonly property bool ready: controller !== null
    signal goToInvite()
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Binding { target: root.controller; property: "embedded"; value: root.embedded; when: root.ready }
    Binding { target: root.controller; property: "initialTab"; value: root.initialTab; when: root.ready }
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.screenShown() }
    Connections {
        target: root.controller
        function onTabRequested(index) { pager.currentIndex = index; }
        function onGoToInviteRequested() { root.goToInvite(); }
        function onSnackbarRequested(message, type, durationMs) {
            if (root.feedback) root.feedback.showGlassSnackBar(message, type, { duration: durationMs });
        }
        function onPayoutSheetRequested() { root.openSheet(payoutSheet); }
        function onHistorySheetRequested() { root.openSheet(historySheet); }
    }

    // Sheets lie over the whole window, also when the screen is one page of another.
    function openSheet(component) {
        return component.createObject(root.feedback ? root.feedback : root, { controller: root.controller });
    }
    function openGuide() {
        if (root.feedback && root.ready)
            root.feedback.showGlassGuide(root.controller.guideSections, L10n.referralCommissionStructure, 0.7, 0.9);
    }

    Component { id: payoutSheet; ReferralPayoutSheet {} }
    Component { id: historySheet; ReferralHistorySheet {} }
    Component {
        id: overviewTab
        ReferralOverviewTab { controller: root.controller; topInset: root.topInset; bottomInset: root.bottomInset }
    }
    Component {
        id: networkTab
        ReferralNetworkTab { controller: root.controller; topInset: root.topInset; bottomInset: root.bottomInset }
    }
    Component {
        id: leaderboardTab
        ReferralLeaderboardTab { controller: root.controller; topInset: root.topInset; bottomInset: root.bottomInset }
    }
    readonly property var tabComponents: [overviewTab, networkTab, leaderboardTab]

    Rectangle { anchors.fill: parent; color: Brand.bg; visible: !root.embedded }
    GlassGradientBackground { anchors.fill: parent; position: "top"; visible: !root.embedded }
    GlassGradientBackground { anchors.fill: parent; position: "bottom"; visible: !root.embedded }

    Loader {
        objectName: "referralEmbeddedPage"
        anchors.fill: parent
        active: root.ready && root.embedded
        sourceComponent: root.ready ? root.tabComponents[root.controller.shownTab] : null
    }

    ListView {
        id: pager
        objectName: "referralPager"
        anchors.fill: parent
        visible: root.ready && !root.embedded
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 300
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // All three pages stay made, so each starts its loads with the screen.
        cacheBuffer: width * 3
        model: root.ready && !root.embedded ? 3 : 0
        onCurrentIndexChanged: if (root.ready) root.controller.pageShown(currentIndex)
        delegate: Loader {
            required property int index
            width: pager.width
            height: pager.height
            sourceComponent: root.tabComponents[index]
        }
    }

    // The header: back or home, and the title pill with the guide and, on the network page,
    // the commission history.
    Row {
        id: header
        objectName: "referralHeader"
        visible: root.ready && !root.embedded
        x: 20
        y: root.topInset + 12
        width: root.width - 40
        spacing: 12
        GlassCircleButton {
            objectName: "referralLeading"
            width: 50; height: 50
            readonly property bool home: root.ready && root.controller.leadingIcon !== "back"
            iconAsset: home ? "assets/icons/home.svg" : RtlHelper.getBackArrowSvg(L10n.rtl)
            iconColor: home ? ReferralPalette.accent : ReferralPalette.text
            onClicked: root.controller.leadingTapped()
        }
        GlassContainer {
            width: header.width - 62
            height: 50
            radius: 25
            padding: 0
            Row {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 10
                AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/gift.svg"; size: 22; color: ReferralPalette.pink }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 32 - 34 - (historyButton.visible ? 34 : 0)
                    text: L10n.inviteAndEarn
                    color: ReferralPalette.text
                    font.pixelSize: 17
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                }
                AppIcon {
                    objectName: "referralGuideButton"
                    anchors.verticalCenter: parent.verticalCenter
                    source: "assets/icons/question_circle.svg"; size: 22
                    color: Brand.withOpacity(ReferralPalette.text, 0.7)
                    MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.openGuide() }
                }
                AppIcon {
                    id: historyButton
                    objectName: "referralHistoryButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.ready && root.controller.showHistoryButton
                    source: "assets/icons/history.svg"; size: 22
                    color: Brand.withOpacity(ReferralPalette.text, 0.7)
                    MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.controller.openHistory() }
                }
            }
        }
    }

    // The tab bar.
    GlassContainer {
        id: bar
        objectName: "referralTabBar"
        visible: root.ready && !root.embedded
        x: 20
        y: root.height - root.bottomInset - 12 - height
        width: root.width - 40
        height: 60
        radius: 30
        padding: 0
        Row {
            anchors.fill: parent
            anchors.margins: 5
            Repeater {
                model: root.ready ? root.controller.tabs : []
                delegate: Rectangle {
                    id: cell
                    required property var modelData
                    required property int index
                    objectName: "referralTab" + index
                    width: (bar.width - 10) / 3
                    height: 50
                    radius: 25
                    color: cell.modelData.selected ? Brand.withOpacity(ReferralPalette.accent, Brand.dark ? 35 / 255 : 20 / 255) : "transparent"
                    readonly property color tone: cell.modelData.selected ? ReferralPalette.accent : Brand.withOpacity(ReferralPalette.text, 120 / 255)
                    Behavior on color { ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 8
                        spacing: 2
                        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: cell.modelData.icon; size: 20; color: cell.tone }
                        AppText {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: cell.modelData.label
                            font.pixelSize: 10
                            font.weight: cell.modelData.selected ? Font.DemiBold : Font.Medium
                            color: cell.tone
                            elide: Text.ElideRight
                        }
                    }
                    MouseArea { anchors.fill: parent; onClicked: root.controller.selectTab(cell.index) }
                }
            }
        }
    }
}
