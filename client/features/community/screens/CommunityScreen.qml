pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Community

// The community over its CommunityScreenController: the question feed, the leaderboard and the
// user's activity under one header with search, filter and the tab bar; "Ask Question" floats
// over every tab.
Item {
    id: root
    objectName: "communityScreen"
    // On a route the screen asks the shell for its controller; tests hand it in.
    property AppShell shell: null
    property CommunityScreenController controller: shell ? CommunityFeature.createCommunityScreen(shell, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    readonly property bool ready: controller !== null
    readonly property real headerBottom: header.height + tabBar.height
    // Never written: what a delegate reads while its list shrinks past it, before its repeater
    // lets it go.
    property communityStatItem blankStat
    property communityTrendingCard blankTrending
    property communityChoice blankChoice
    property communityPostCard blankPost
    property communityPodiumPlace blankPlace
    property communityLeaderboardRow blankRow
    property communityRewardRow blankReward
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    // The first loads run after the first frame.
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.start() }

    function openSheet(component, properties) {
        if (root.feedback) return root.feedback.open(component, properties || {}, null);
        return component.createObject(root, properties || {});
    }
    function openFilterSheet() { return openSheet(filterSheet, { model: root.controller.createFilterSheet(root) }); }
    function openSearch() { return searchPage.createObject(root, { model: root.controller.createSearch(root) }); }

    Component { id: filterSheet; CommunityFilterSheet {} }
    Component { id: searchPage; CommunitySearchPage {} }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    // Questions
    GlassSpinner {
        objectName: "communityFeedLoading"
        anchors.centerIn: parent
        width: 32; height: 32
        color: Brand.brandPink
        visible: root.ready && root.controller.tab === 0 && root.controller.feedLoading
    }
    GlassRefreshFlickable {
        id: feed
        objectName: "communityFeed"
        anchors.fill: parent
        visible: root.ready && root.controller.tab === 0 && !root.controller.feedLoading
        contentHeight: feedColumn.y + feedColumn.height + 96
        accent: Brand.brandPink
        indicatorY: root.headerBottom + 8
        refreshing: root.ready && root.controller.feedRefreshing
        onRefreshRequested: root.controller.refreshFeed()
        onContentYChanged: if (root.ready && visible) root.controller.feedScrolled(contentY, contentHeight - height)
        Column {
            id: feedColumn
            y: root.headerBottom + 12
            width: parent.width
            spacing: 12
            Rectangle {
                objectName: "communityStatsBanner"
                visible: root.ready && root.controller.statItems.length > 0
                x: 16
                width: parent.width - 32
                height: 92
                radius: 20
                color: Brand.brandPink
                Row {
                    anchors.fill: parent
                    // Every list of the screen is repeated over its count and read by index, as
                    // the leaderboard's is (see there).
                    Repeater {
                        model: root.ready ? root.controller.statItems.length : 0
                        delegate: Column {
                            id: statItem
                            required property int index
                            readonly property communityStatItem entry: root.controller.statItems[index] ?? root.blankStat
                            objectName: "communityStat" + index
                            width: parent.width / 3
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 20; source: statItem.entry.icon; color: "white" }
                            AppText { objectName: "value"; anchors.horizontalCenter: parent.horizontalCenter; width: parent.width - 8; horizontalAlignment: Text.AlignHCenter; text: statItem.entry.value; color: "white"; font.pixelSize: TextSize.headline; font.weight: Font.Bold; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 11 }
                            AppText { anchors.horizontalCenter: parent.horizontalCenter; width: parent.width - 8; horizontalAlignment: Text.AlignHCenter; text: statItem.entry.label; color: "white"; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                        }
                    }
                }
            }
            Column {
                objectName: "communityTrending"
                visible: root.ready && root.controller.trending.length > 0
                width: parent.width
                spacing: 10
                Row {
                    x: 16
                    spacing: 6
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 18; source: "assets/icons/fire.svg"; color: Brand.pinkInk }
                    AppText { text: L10n.communityTrendingTopics; color: Brand.text; font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold }
                }
                ListView {
                    width: parent.width
                    height: 118
                    orientation: ListView.Horizontal
                    spacing: 10
                    leftMargin: 16
                    rightMargin: 16
                    clip: true
                    // Every card stays made: a card a frame's layout lets go lingers until its
                    // deferred deletion, and a theme change in between runs its bindings while the
                    // collector frees their context (Qt 6.4 crashes in QQmlBinding::slowWrite).
                    cacheBuffer: 4000
                    model: root.ready ? root.controller.trending.length : 0
                    delegate: GlassCard {
                        id: trendingCard
                        required property int index
                        readonly property communityTrendingCard entry: root.controller.trending[index] ?? root.blankTrending
                        objectName: "communityTrendingCard" + index
                        width: 200; height: 118
                        padding: 12
                        radius: 16
                        tappable: true
                        onTapped: root.controller.openPost(trendingCard.entry.id)
                        Column {
                            width: parent.width
                            spacing: 6
                            AppText { width: parent.width; text: trendingCard.entry.categoryIcon + " " + trendingCard.entry.category; color: Brand.pinkInk; font.pixelSize: TextSize.caption; elide: Text.ElideRight }
                            AppText { width: parent.width; text: trendingCard.entry.title; color: Brand.text; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight }
                            AppText { objectName: "answers"; text: trendingCard.entry.answers; color: Brand.text2; font.pixelSize: TextSize.small }
                        }
                    }
                }
            }
            ListView {
                objectName: "communityCategoryChips"
                width: parent.width
                height: 36
                orientation: ListView.Horizontal
                spacing: 8
                leftMargin: 16
                rightMargin: 16
                clip: true
                // Every chip stays made, as in the trending row.
                cacheBuffer: 4000
                model: root.ready ? root.controller.categoryChips.length : 0
                delegate: CommunityChip {
                    id: categoryChip
                    required property int index
                    readonly property communityChoice entry: root.controller.categoryChips[index] ?? root.blankChoice
                    objectName: "communityCategoryChip" + index
                    label: categoryChip.entry.label
                    selected: categoryChip.entry.selected
                    onTapped: root.controller.selectCategory(index - 1)
                }
            }
            Repeater {
                model: root.ready ? root.controller.posts.length : 0
                delegate: CommunityPostCard {
                    id: postCard
                    required property int index
                    objectName: "communityPost" + index
                    x: 16
                    width: feedColumn.width - 32
                    post: root.controller.posts[index] ?? root.blankPost
                    onTapped: root.controller.openPost(postCard.post.id)
                }
            }
            GlassSpinner {
                objectName: "communityFeedMore"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 26; height: 26
                color: Brand.brandPink
                visible: root.ready && root.controller.hasMore && !root.controller.feedEmpty
            }
            Item {
                width: parent.width
                height: 300
                visible: root.ready && root.controller.feedEmpty
                Column {
                    objectName: "communityFeedEmpty"
                    anchors.centerIn: parent
                    width: parent.width - 48
                    spacing: 10
                    visible: root.ready && root.controller.feedEmpty
                    AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 56; source: "assets/icons/chat_round_dots.svg"; color: Brand.text3 }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.communityNoQuestionsYet; color: Brand.text; font.pixelSize: TextSize.subtitle; font.weight: Font.DemiBold }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.communityBeFirstToAsk; color: Brand.text2; font.pixelSize: TextSize.body; wrapMode: Text.Wrap }
                }
            }
        }
    }

    // Leaderboard
    GlassRefreshFlickable {
        objectName: "communityLeaderboard"
        anchors.fill: parent
        visible: root.ready && root.controller.tab === 1
        contentHeight: boardColumn.y + boardColumn.height + 110
        accent: Brand.brandPink
        indicatorY: root.headerBottom + 8
        refreshing: root.ready && root.controller.leaderboardRefreshing
        onRefreshRequested: root.controller.refreshLeaderboard()
        Column {
            id: boardColumn
            x: 16
            y: root.headerBottom + 16
            width: parent.width - 32
            spacing: 14
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                // The leaderboard's repeaters count their entries and read each one by index, so a
                // language change that relabels every entry keeps the delegates; a rebuilt one
                // lingers until its deferred deletion, and the theme change that follows runs its
                // bindings while the collector frees their context (Qt 6.4 crashes in
                // QQmlBinding::slowWrite).
                Repeater {
                    model: root.ready ? root.controller.periodChips.length : 0
                    delegate: CommunityChip {
                        id: periodChip
                        required property int index
                        readonly property communityChoice entry: root.controller.periodChips[index] ?? root.blankChoice
                        objectName: "communityPeriodChip" + index
                        label: periodChip.entry.label
                        selected: periodChip.entry.selected
                        onTapped: root.controller.selectPeriod(index)
                    }
                }
            }
            Row {
                objectName: "communityPodium"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.ready && !root.controller.leaderboardEmpty
                spacing: 10
                // At least the tallest place: Persian lines are taller than Latin ones.
                height: Math.max(290, implicitHeight)
                Repeater {
                    model: root.ready ? root.controller.podium.length : 0
                    delegate: Column {
                        id: place
                        required property int index
                        readonly property communityPodiumPlace entry: root.controller.podium[index] ?? root.blankPlace
                        objectName: "communityPodiumPlace" + entry.place
                        readonly property color placeColor: entry.place === 2 ? Brand.silverGrey : Brand.brandPink
                        anchors.bottom: parent.bottom
                        width: (boardColumn.width - 20) / 3
                        spacing: 4
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: place.entry.place === 1 ? 64 : 52
                            height: width
                            radius: width / 2
                            color: place.placeColor
                            AppText { anchors.centerIn: parent; text: place.entry.letter; color: "white"; font.pixelSize: place.entry.place === 1 ? TextSize.figure : TextSize.articleTitle; font.weight: Font.Bold }
                        }
                        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: place.entry.medal; font.pixelSize: TextSize.headline }
                        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: place.entry.name; color: Brand.text; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold; elide: Text.ElideRight }
                        AppText { objectName: "tokens"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: place.entry.tokens; color: Brand.pinkInk; font.pixelSize: TextSize.small }
                        // Only the top corners are round: the lower ones are clipped away.
                        Item {
                            objectName: "pedestal"
                            width: parent.width
                            height: place.entry.pedestal
                            clip: true
                            Rectangle { width: parent.width; height: parent.height + 12; radius: 12; color: Brand.withOpacity(place.placeColor, 0.3) }
                            AppText { anchors.centerIn: parent; text: place.entry.place; color: place.placeColor; font.pixelSize: TextSize.figureHuge; font.weight: Font.Bold }
                        }
                    }
                }
            }
            Repeater {
                model: root.ready ? root.controller.leaderboardRows.length : 0
                delegate: GlassCard {
                    id: boardRow
                    required property int index
                    readonly property communityLeaderboardRow entry: root.controller.leaderboardRows[index] ?? root.blankRow
                    objectName: "communityLeaderboardRow" + index
                    width: boardColumn.width
                    height: 68
                    padding: 12
                    radius: 16
                    Rectangle {
                        id: rankCircle
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: 38; height: 38; radius: 19
                        color: Brand.brandPink
                        AppText { anchors.centerIn: parent; text: boardRow.entry.rank; color: "white"; font.pixelSize: TextSize.callout; font.weight: Font.Bold }
                    }
                    Column {
                        anchors.left: rankCircle.right
                        anchors.leftMargin: 12
                        anchors.right: boardTokens.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { width: parent.width; text: boardRow.entry.name + (boardRow.entry.badge ? " " + boardRow.entry.badge : ""); color: Brand.text; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; elide: Text.ElideRight }
                        AppText { text: boardRow.entry.helpful; color: Brand.text2; font.pixelSize: TextSize.small }
                    }
                    Row {
                        id: boardTokens
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; source: "assets/icons/medal_star.svg"; color: Brand.pinkInk }
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: boardRow.entry.tokens; color: Brand.pinkInk; font.pixelSize: TextSize.callout; font.weight: Font.Bold }
                    }
                }
            }
            Column {
                objectName: "communityNoContributors"
                visible: root.ready && root.controller.leaderboardEmpty
                width: parent.width
                topPadding: 60
                spacing: 12
                AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 56; source: "assets/icons/trophy.svg"; color: Brand.text3 }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.communityNoContributorsYet; color: Brand.text2; font.pixelSize: TextSize.callout }
            }
        }
    }

    // My Activity
    GlassRefreshFlickable {
        objectName: "communityActivity"
        anchors.fill: parent
        visible: root.ready && root.controller.tab === 2
        contentHeight: activityColumn.y + activityColumn.height + 110
        accent: Brand.brandPink
        indicatorY: root.headerBottom + 8
        refreshing: root.ready && root.controller.activityRefreshing
        onRefreshRequested: root.controller.refreshActivity()
        Column {
            id: activityColumn
            x: 16
            y: root.headerBottom + 16
            width: parent.width - 32
            spacing: 14
            GlassCard {
                objectName: "communityUserCard"
                visible: root.ready && root.controller.userStatItems.length > 0
                width: parent.width
                height: userCardColumn.implicitHeight + 40
                Column {
                    id: userCardColumn
                    width: parent.width
                    spacing: 14
                    Row {
                        width: parent.width
                        Repeater {
                            model: root.ready ? root.controller.userStatItems.length : 0
                            delegate: Column {
                                id: userStat
                                required property int index
                                readonly property communityStatItem entry: root.controller.userStatItems[index] ?? root.blankStat
                                width: parent.width / 3
                                spacing: 2
                                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: userStat.entry.value; color: Brand.text; font.pixelSize: TextSize.displaySmall; font.weight: Font.Bold; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 12 }
                                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: userStat.entry.label; color: Brand.text2; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                            }
                        }
                    }
                    Rectangle { width: parent.width; height: 1; color: Brand.glassBorder }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 8
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 22; source: "assets/icons/medal_star.svg"; color: Brand.pinkInk }
                        AppText { objectName: "communityUserTokens"; anchors.verticalCenter: parent.verticalCenter; text: root.ready ? root.controller.userTokens : ""; color: Brand.text; font.pixelSize: TextSize.displaySmall; font.weight: Font.Bold }
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.communityBrelmTokensEarned; color: Brand.text2; font.pixelSize: TextSize.footnote }
                    }
                }
            }
            Row {
                id: actionRow
                width: parent.width
                spacing: 12
                // Written here, so no C++ type names the rows.
                readonly property var actions: [
                    { name: "communityMyQuestions", icon: "assets/icons/quiz.svg", title: L10n.communityMyQuestions },
                    { name: "communityBookmarks", icon: "assets/icons/bookmark.svg", title: L10n.communityBookmarks }
                ]
                Repeater {
                    model: actionRow.actions.length
                    delegate: GlassCard {
                        id: actionCard
                        required property int index
                        // A row of the literal above.
                        readonly property var entry: actionRow.actions[index]
                        objectName: entry.name
                        width: (activityColumn.width - 12) / 2
                        height: 96
                        padding: 12
                        tappable: true
                        onTapped: actionCard.index === 0 ? root.controller.showMyQuestions() : root.controller.showBookmarks()
                        Column {
                            anchors.centerIn: parent
                            width: parent.width
                            spacing: 8
                            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 26; source: actionCard.entry.icon; color: Brand.pinkInk }
                            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: actionCard.entry.title; color: Brand.text; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; elide: Text.ElideRight }
                        }
                    }
                }
            }
            AppText { text: L10n.communityTokenRewards; color: Brand.text; font.pixelSize: TextSize.subtitle; font.weight: Font.DemiBold }
            GlassCard {
                objectName: "communityNoRewards"
                visible: root.ready && root.controller.rewards.length === 0
                width: parent.width
                height: noRewardsColumn.implicitHeight + 40
                Column {
                    id: noRewardsColumn
                    width: parent.width
                    spacing: 8
                    AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 36; source: "assets/icons/medal_star.svg"; color: Brand.text3 }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.communityNoRewardsYet; color: Brand.text; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.communityHelpOthersEarnTokens; color: Brand.text2; font.pixelSize: TextSize.footnote; wrapMode: Text.Wrap }
                }
            }
            Repeater {
                model: root.ready ? root.controller.rewards.length : 0
                delegate: GlassCard {
                    id: rewardRow
                    required property int index
                    readonly property communityRewardRow entry: root.controller.rewards[index] ?? root.blankReward
                    objectName: "communityReward" + index
                    width: activityColumn.width
                    height: 68
                    padding: 12
                    radius: 16
                    Rectangle {
                        id: rewardIcon
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40; height: 40; radius: 20
                        color: Brand.withOpacity(Brand.brandPink, 0.18)
                        AppIcon { anchors.centerIn: parent; size: 20; source: "assets/icons/medal_star.svg"; color: Brand.pinkInk }
                    }
                    Column {
                        anchors.left: rewardIcon.right
                        anchors.leftMargin: 12
                        anchors.right: rewardAmount.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { width: parent.width; text: rewardRow.entry.reason; color: Brand.text; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; elide: Text.ElideRight }
                        AppText { objectName: "date"; text: rewardRow.entry.date; color: Brand.text2; font.pixelSize: TextSize.small }
                    }
                    AppText { id: rewardAmount; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: rewardRow.entry.amount; color: Brand.pinkInk; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
                }
            }
        }
    }

    GlassFloatingHeader {
        id: header
        width: parent.width
        topInset: root.topInset
        title: L10n.community
        onBack: root.controller.back()
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 12
            y: root.topInset + 8
            spacing: 8
            GlassCircleButton { objectName: "communitySearchButton"; iconAsset: "assets/icons/search.svg"; onClicked: root.openSearch() }
            GlassCircleButton { objectName: "communityFilterButton"; iconAsset: "assets/icons/filter.svg"; onClicked: root.openFilterSheet() }
        }
    }
    Rectangle {
        id: tabBar
        anchors.top: header.bottom
        width: parent.width
        height: 46
        color: Brand.withOpacity(Brand.bg, 0.85)
        Row {
            id: tabRow
            anchors.fill: parent
            // Written here, so no C++ type names the list.
            readonly property var titles: [L10n.communityQuestions, L10n.communityLeaderboard, L10n.communityMyActivity]
            Repeater {
                model: tabRow.titles.length
                delegate: Item {
                    id: tabItem
                    required property int index
                    readonly property string title: tabRow.titles[index]
                    objectName: "communityTab" + index
                    readonly property bool current: root.ready && root.controller.tab === index
                    width: tabBar.width / 3
                    height: tabBar.height
                    AppText { anchors.centerIn: parent; width: parent.width - 8; horizontalAlignment: Text.AlignHCenter; text: tabItem.title; color: tabItem.current ? Brand.pinkInk : Brand.text2; font.pixelSize: TextSize.body; font.weight: tabItem.current ? Font.DemiBold : Font.Normal; elide: Text.ElideRight }
                    Rectangle { anchors.bottom: parent.bottom; anchors.horizontalCenter: parent.horizontalCenter; width: parent.width - 24; height: 3; radius: 1.5; color: Brand.brandPink; visible: tabItem.current }
                    InkWell { anchors.fill: parent; radius: 0; onTapped: root.controller.selectTab(tabItem.index) }
                }
            }
        }
    }
    Rectangle {
        objectName: "communityAskButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        height: 52
        width: askRow.implicitWidth + 36
        radius: 26
        color: Brand.brandPink
        Row {
            id: askRow
            anchors.centerIn: parent
            spacing: 8
            AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 20; source: "assets/icons/plus.svg"; color: Brand.onPink }
            AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.askQuestion; color: Brand.onPink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
        }
        InkWell { anchors.fill: parent; radius: 26; inkColor: Brand.withOpacity(Brand.onPink, 0.2); onTapped: root.controller.askQuestion() }
    }
}
