import QtQuick
import QtQml.Models
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Referral

// The referral screen over its ReferralScreenController. Standalone (the route): the three
// pages in a swipeable pager under a floating header and above a floating tab bar. Embedded
// (the wallet screen): only the page `initialTab` selects, with no header, bar or backdrop;
// the host gives `shell` (or a controller) and listens to `goToInvite` on the network page.
Item {
    id: root
    objectName: "referralScreen"
    property AppShell shell: null
    property bool embedded: false
    // The route says so; the embedded flag decides.
    property bool standalone: !embedded
    property int initialTab: 0
    property ReferralScreenController controller: shell ? ReferralFeature.createController(shell, root) : null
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
    Rectangle { anchors.fill: parent; color: Brand.bg; visible: !root.embedded }
    GlassGradientBackground { anchors.fill: parent; position: "top"; visible: !root.embedded }
    GlassGradientBackground { anchors.fill: parent; position: "bottom"; visible: !root.embedded }

    // The three pages in a pager, made together so that standalone each starts its loads with
    // the screen; embedded, the pager stands still on the one page and hides the others.
    ListView {
        id: pager
        objectName: "referralPager"
        anchors.fill: parent
        visible: root.ready
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: root.embedded ? 0 : 300
        boundsBehavior: Flickable.StopAtBounds
        interactive: !root.embedded
        clip: true
        cacheBuffer: width * 3
        currentIndex: root.embedded && root.ready ? root.controller.shownTab : 0
        onCurrentIndexChanged: if (root.ready) root.controller.pageShown(currentIndex)
        // A change of script direction lays the pages out from the other edge.
        onEffectiveLayoutDirectionChanged: positionViewAtIndex(currentIndex, ListView.Beginning)
        model: ObjectModel {
            ReferralOverviewTab {
                width: pager.width; height: pager.height
                visible: !root.embedded || (root.ready && root.controller.shownTab === 0)
                controller: root.controller; topInset: root.topInset + 82; bottomInset: root.bottomInset + 100
                topBar: header; bottomBar: tabBar
            }
            ReferralNetworkTab {
                width: pager.width; height: pager.height
                visible: !root.embedded || (root.ready && root.controller.shownTab === 1)
                controller: root.controller; topInset: root.topInset + 82; bottomInset: root.bottomInset + 100
                topBar: header; bottomBar: tabBar
            }
            ReferralLeaderboardTab {
                width: pager.width; height: pager.height
                visible: !root.embedded || (root.ready && root.controller.shownTab === 2)
                controller: root.controller; topInset: root.topInset + 82; bottomInset: root.bottomInset + 100
                topBar: header; bottomBar: tabBar
            }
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
            iconColor: home ? Brand.navActive : Brand.ink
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
                AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/gift.svg"; size: 22; color: Brand.brandPink }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 32 - 34 - (historyButton.visible ? 34 : 0)
                    text: L10n.inviteAndEarn
                    color: Brand.ink
                    font.pixelSize: TextSize.subtitle
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                }
                AppIcon {
                    objectName: "referralGuideButton"
                    anchors.verticalCenter: parent.verticalCenter
                    source: "assets/icons/question_circle.svg"; size: 22
                    color: Brand.withOpacity(Brand.ink, 0.7)
                    MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.openGuide() }
                }
                AppIcon {
                    id: historyButton
                    objectName: "referralHistoryButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.ready && root.controller.showHistoryButton
                    source: "assets/icons/history.svg"; size: 22
                    color: Brand.withOpacity(Brand.ink, 0.7)
                    MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.controller.openHistory() }
                }
            }
        }
    }

    ReferralTabBar {
        id: tabBar
        x: 20
        y: root.height - root.bottomInset - 12 - height
        width: root.width - 40
        visible: root.ready && !root.embedded
        controller: root.controller
    }
}
