pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Referral

// The leaderboard page: the user's own position and the top referrers, ranked by their place
// in the list.
Item {
    id: root
    objectName: "referralLeaderboardTab"
    property ReferralScreenController controller: null
    property real topInset: 0
    property real bottomInset: 0
    property Item topBar: null
    property Item bottomBar: null
    readonly property var board: controller ? controller.leaderboard : ({})
    readonly property var position: board.position || ({})

    GlassSpinner {
        objectName: "referralLeaderboardLoading"
        visible: root.board.state === "loading"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.topInset
        width: 32; height: 32
        color: Brand.navActive
    }

    ReferralTabPage {
        objectName: "referralLeaderboardPage"
        anchors.fill: parent
        visible: root.board.state !== "loading"
        topInset: root.topInset
        bottomInset: root.bottomInset
        topBar: root.topBar
        bottomBar: root.bottomBar
        onReloadAsked: root.controller.refresh()

        Rectangle {
            objectName: "referralPosition"
            visible: root.board.hasPosition === true
            width: parent.width
            height: 100
            radius: 20
            border.color: Brand.withOpacity(Brand.navActive, 0.3)
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Brand.withOpacity(Brand.lime, 0.2) }
                GradientStop { position: 1; color: Brand.withOpacity(Brand.brandPink, 0.2) }
            }
            Rectangle {
                id: rankSquare
                anchors.left: parent.left; anchors.leftMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                width: 60; height: 60; radius: 14
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Brand.lime }
                    GradientStop { position: 1; color: Brand.brandPink }
                }
                AppText { anchors.centerIn: parent; width: parent.width - 8; horizontalAlignment: Text.AlignHCenter; text: root.position.rank || ""; color: Brand.inkOnBright; font.pixelSize: TextSize.headline; font.weight: Font.Bold; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 10 }
            }
            Column {
                anchors.left: rankSquare.right; anchors.leftMargin: 14
                anchors.right: ownCount.left; anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                AppText { width: parent.width; text: L10n.referralYourPosition; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold; elide: Text.ElideRight }
                AppText { objectName: "referralPercentile"; text: root.position.percentile || ""; color: Brand.mutedStrong; font.pixelSize: TextSize.footnote }
            }
            Column {
                id: ownCount
                anchors.right: parent.right; anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: root.position.referrals || ""; color: Brand.navActive; font.pixelSize: TextSize.displaySmall; font.weight: Font.Bold }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.referrals; color: Brand.mutedStrong; font.pixelSize: TextSize.small }
            }
        }

        AppText { text: L10n.referralTopReferrers; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }

        Column {
            width: parent.width
            spacing: 8
            Repeater {
                model: root.board.entries || []
                delegate: GlassCard {
                    id: entry
                    required property var modelData
                    required property int index
                    objectName: "referralLeader" + index
                    width: parent.width
                    radius: 12
                    padding: 12
                    readonly property bool medal: modelData.medal.length > 0
                    Item {
                        width: parent.width
                        height: 40
                        Rectangle {
                            id: rank
                            objectName: "referralLeaderBadge" + entry.index
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            width: 40; height: 40; radius: 10
                            color: entry.medal ? Brand.withOpacity(Brand.toneFill(Brand.dark, entry.modelData.medal, Brand.subtle), 0.2) : "transparent"
                            AppIcon { visible: entry.medal; anchors.centerIn: parent; source: "assets/icons/cup_star.svg"; size: 24; color: Brand.tone(Brand.dark, entry.modelData.medal, Brand.subtle) }
                            AppText { visible: !entry.medal; anchors.centerIn: parent; text: entry.modelData.rank; color: Brand.withOpacity(Brand.ink, 0.6); font.weight: Font.Bold }
                        }
                        AppText {
                            anchors.left: rank.right; anchors.leftMargin: 12
                            anchors.right: figures.left; anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: entry.modelData.name; color: Brand.ink; font.weight: Font.Medium; elide: Text.ElideRight
                        }
                        Column {
                            id: figures
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            AppText { anchors.right: parent.right; text: entry.modelData.referrals; color: Brand.navActive; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold }
                            AppText { anchors.right: parent.right; text: entry.modelData.earnings; color: Brand.withOpacity(Brand.ink, 0.5); font.pixelSize: TextSize.caption }
                        }
                    }
                }
            }
        }

        Column {
            objectName: "referralLeaderboardEmpty"
            visible: root.board.state === "empty"
            width: parent.width
            topPadding: 40
            bottomPadding: 40
            spacing: 10
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/ranking.svg"; size: 64; color: Brand.withOpacity(Brand.ink, 0.3) }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.referralNoLeaderboardDataYet; color: Brand.withOpacity(Brand.ink, 0.6) }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.referralBeFirstToClimbRanks; color: Brand.withOpacity(Brand.ink, 0.4); font.pixelSize: TextSize.body }
        }
    }
}
