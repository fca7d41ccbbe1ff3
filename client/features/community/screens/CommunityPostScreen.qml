pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Support
import BrelmX.Community

// One question with its answers and the composer, over its CommunityPostController.
Item {
    id: root
    objectName: "communityPostScreen"
    property AppShell shell: null
    property string postId: ""
    property CommunityPostController controller: shell ? CommunityFeature.createPostScreen(shell, postId, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    readonly property bool ready: controller !== null
    readonly property string view: ready ? controller.view : "loading"
    readonly property communityPostPage post: ready ? controller.post : noPost
    // Never written: the page's texts until a controller is handed in.
    property communityPostPage noPost
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.start() }
    Connections {
        target: root.controller
        function onAnswerSent() { answerField.clear(); }
        function onMessage(text, type) { if (root.feedback) root.feedback.showGlassSnackBar(text, type); }
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }

    GlassSpinner { objectName: "communityPostLoading"; anchors.centerIn: parent; width: 32; height: 32; color: Brand.brandPink; visible: root.view === "loading" }
    Column {
        objectName: "communityPostNotFound"
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 14
        visible: root.view === "notFound"
        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 56; source: "assets/icons/error_outline.svg"; color: Brand.text3 }
        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.postNotFound; color: Brand.text; font.pixelSize: TextSize.subtitle }
        BrandButton { anchors.horizontalCenter: parent.horizontalCenter; fullWidth: false; label: L10n.goBack; onClicked: root.controller.back() }
    }

    GlassRefreshFlickable {
        id: page
        objectName: "communityPostPage"
        anchors.fill: parent
        visible: root.view === "post"
        contentHeight: column.y + column.height + 60
        accent: Brand.brandPink
        indicatorY: header.height + 8
        refreshing: root.ready && root.controller.refreshing
        onRefreshRequested: root.controller.refresh()
        Column {
            id: column
            x: 16
            y: header.height + 12
            width: parent.width - 32
            spacing: 14
            GlassCard {
                objectName: "communityPostContent"
                width: parent.width
                height: postColumn.implicitHeight + 40
                Column {
                    id: postColumn
                    width: parent.width
                    spacing: 12
                    Item {
                        width: parent.width
                        height: 26
                        Rectangle {
                            height: 26
                            width: categoryText.implicitWidth + 18
                            radius: 13
                            color: Brand.withOpacity(Brand.brandPink, 0.16)
                            AppText { id: categoryText; anchors.centerIn: parent; text: root.post.category; color: Brand.pinkInk; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                        }
                        AppText { objectName: "communityPostTime"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: root.post.time; color: Brand.text2; font.pixelSize: TextSize.small }
                    }
                    AppText { objectName: "communityPostTitle"; width: parent.width; text: root.post.title; color: Brand.text; font.pixelSize: TextSize.articleTitle; font.weight: Font.Bold; wrapMode: Text.Wrap }
                    MarkdownBody { width: parent.width; blocks: root.post.blocks }
                    Flow {
                        id: postTagFlow
                        width: parent.width
                        spacing: 6
                        visible: root.post.tags.length > 0
                        Repeater {
                            model: root.post.tags
                            delegate: CommunityTag {
                                required property string modelData
                                maximumWidth: postTagFlow.width
                                height: 24
                                radius: 8
                                pixelSize: TextSize.small
                                text: modelData
                            }
                        }
                    }
                    Rectangle { width: parent.width; height: 1; color: Brand.glassBorder }
                    Item {
                        width: parent.width
                        height: 44
                        Rectangle {
                            id: postAvatar
                            anchors.verticalCenter: parent.verticalCenter
                            // Anchored, not placed by x: a right-to-left page mirrors it to the right.
                            anchors.left: parent.left
                            width: 38; height: 38; radius: 19
                            color: Brand.brandPink
                            AppText { anchors.centerIn: parent; text: root.post.letter; color: "white"; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
                        }
                        Column {
                            anchors.left: postAvatar.right
                            anchors.leftMargin: 10
                            anchors.right: postVotes.left
                            anchors.verticalCenter: parent.verticalCenter
                            Row {
                                width: parent.width
                                spacing: 6
                                // The name gives way to the badge and the staff mark beside it.
                                AppText {
                                    objectName: "communityPostAuthor"
                                    width: Math.min(implicitWidth, parent.width - (postBadge.visible ? postBadge.width + 6 : 0) - (staffMark.visible ? staffMark.width + 6 : 0))
                                    text: root.post.author; color: Brand.text; font.pixelSize: TextSize.body; font.weight: Font.DemiBold
                                }
                                AppText { id: postBadge; visible: root.post.badge.length > 0; text: root.post.badge; font.pixelSize: TextSize.body }
                                Rectangle {
                                    id: staffMark
                                    visible: root.post.staff
                                    height: 20
                                    width: staffText.implicitWidth + 12
                                    radius: 10
                                    color: Brand.withOpacity(Brand.brandPink, 0.16)
                                    AppText { id: staffText; anchors.centerIn: parent; text: L10n.staff; color: Brand.pinkInk; font.pixelSize: TextSize.caption }
                                }
                            }
                            AppText { width: parent.width; text: root.post.reputation; color: Brand.text2; font.pixelSize: TextSize.small }
                        }
                        CommunityVoteButtons {
                            id: postVotes
                            objectName: "communityPostVotes"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            votes: root.post.votes || "0"
                            tone: root.post.voteTone || "zero"
                            onVoted: (up) => root.controller.votePost(up)
                        }
                    }
                }
            }
            Item {
                width: parent.width
                height: 30
                AppText { objectName: "communityAnswersHeader"; anchors.verticalCenter: parent.verticalCenter; text: root.ready ? root.controller.answersHeader : ""; color: Brand.text; font.pixelSize: TextSize.subtitle; font.weight: Font.DemiBold }
                Rectangle {
                    objectName: "communityAnsweredPill"
                    visible: root.ready && root.controller.answered
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    height: 26
                    width: answeredRow.implicitWidth + 16
                    radius: 13
                    color: Brand.withOpacity(Brand.navActive, 0.16)
                    Row {
                        id: answeredRow
                        anchors.centerIn: parent
                        spacing: 4
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 14; source: "assets/icons/check_circle.svg"; color: Brand.navActive }
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.answered; color: Brand.navActive; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                    }
                }
            }
            GlassSpinner { anchors.horizontalCenter: parent.horizontalCenter; width: 26; height: 26; color: Brand.brandPink; visible: root.ready && root.controller.answersLoading }
            Column {
                objectName: "communityNoAnswers"
                width: parent.width
                spacing: 6
                visible: root.ready && !root.controller.answersLoading && root.controller.answers.length === 0
                AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 40; source: "assets/icons/chat_round_dots.svg"; color: Brand.text3 }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.noAnswersYet; color: Brand.text; font.pixelSize: TextSize.callout }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.beTheFirstToHelp; color: Brand.text2; font.pixelSize: TextSize.footnote }
            }
            Repeater {
                model: root.ready ? root.controller.answers : []
                delegate: GlassCard {
                    id: answerCard
                    required property communityAnswerCard modelData
                    required property int index
                    objectName: "communityAnswer" + index
                    width: column.width
                    height: answerColumn.implicitHeight + (modelData.accepted ? 36 : 0) + 32
                    padding: 16
                    borderColor: modelData.accepted ? Brand.navActive : Brand.glassBorder
                    borderWidth: modelData.accepted ? 2 : 1
                    Rectangle {
                        objectName: "acceptedBanner"
                        visible: answerCard.modelData.accepted
                        x: -16; y: -16
                        width: parent.width + 32
                        height: 36
                        radius: 18
                        color: Brand.navActive
                        Row {
                            anchors.centerIn: parent
                            spacing: 6
                            AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; source: "assets/icons/check_circle.svg"; color: Brand.onLime }
                            AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.acceptedAnswer; color: Brand.onLime; font.pixelSize: TextSize.footnote; font.weight: Font.Bold }
                        }
                    }
                    Column {
                        id: answerColumn
                        y: answerCard.modelData.accepted ? 30 : 0
                        width: parent.width
                        spacing: 12
                        MarkdownBody { width: parent.width; blocks: answerCard.modelData.blocks }
                        Item {
                            width: parent.width
                            height: 40
                            Rectangle {
                                id: answerAvatar
                                anchors.verticalCenter: parent.verticalCenter
                                anchors.left: parent.left
                                width: 32; height: 32; radius: 16
                                color: Brand.brandPink
                                AppText { anchors.centerIn: parent; text: answerCard.modelData.letter; color: "white"; font.pixelSize: TextSize.body; font.weight: Font.Bold }
                            }
                            Column {
                                anchors.left: answerAvatar.right
                                anchors.leftMargin: 8
                                anchors.right: answerActions.left
                                anchors.verticalCenter: parent.verticalCenter
                                Row {
                                    width: parent.width
                                    spacing: 6
                                    // The name gives way to the original poster's mark.
                                    AppText {
                                        objectName: "communityAnswerAuthor"
                                        width: Math.min(implicitWidth, parent.width - (originalMark.visible ? originalMark.width + 6 : 0))
                                        text: answerCard.modelData.author; color: Brand.text; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold
                                    }
                                    Rectangle {
                                        id: originalMark
                                        objectName: "originalPoster"
                                        visible: answerCard.modelData.original
                                        height: 18
                                        width: opText.implicitWidth + 10
                                        radius: 9
                                        color: Brand.withOpacity(Brand.brandPink, 0.16)
                                        AppText { id: opText; anchors.centerIn: parent; text: L10n.originalPoster; color: Brand.pinkInk; font.pixelSize: TextSize.tiny; font.weight: Font.Bold }
                                    }
                                }
                                AppText { width: parent.width; text: answerCard.modelData.time; color: Brand.text2; font.pixelSize: TextSize.caption }
                            }
                            Row {
                                id: answerActions
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 6
                                Rectangle {
                                    objectName: "acceptButton"
                                    visible: answerCard.modelData.canAccept
                                    anchors.verticalCenter: parent.verticalCenter
                                    height: 30
                                    width: acceptRow.implicitWidth + 16
                                    radius: 15
                                    color: "transparent"
                                    border.width: 1
                                    border.color: Brand.navActive
                                    Row {
                                        id: acceptRow
                                        anchors.centerIn: parent
                                        spacing: 4
                                        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 14; source: "assets/icons/check.svg"; color: Brand.navActive }
                                        AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.accept; color: Brand.navActive; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                                    }
                                    InkWell { anchors.fill: parent; radius: 15; onTapped: root.controller.accept(answerCard.modelData.id) }
                                }
                                CommunityVoteButtons {
                                    anchors.verticalCenter: parent.verticalCenter
                                    votes: answerCard.modelData.votes
                                    tone: answerCard.modelData.voteTone
                                    up: answerCard.modelData.up
                                    down: answerCard.modelData.down
                                    onVoted: (up) => root.controller.voteAnswer(answerCard.modelData.id, up)
                                }
                            }
                        }
                    }
                }
            }
            GlassCard {
                objectName: "communityComposer"
                width: parent.width
                height: composerColumn.implicitHeight + 40
                Column {
                    id: composerColumn
                    width: parent.width
                    spacing: 10
                    AppText { text: L10n.yourAnswer; color: Brand.text; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                    Rectangle {
                        width: parent.width
                        height: Math.min(Math.max(answerField.contentHeight, 20), 5 * 20) + 24
                        radius: 12
                        color: "transparent"
                        border.width: 1
                        border.color: answerField.activeFocus ? Brand.brandPink : Brand.glassBorder
                        TextEdit {
                            id: answerField
                            objectName: "communityAnswerField"
                            x: 12; y: 12
                            width: parent.width - 24
                            height: parent.height - 24
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            color: Brand.text
                            font.pixelSize: TextSize.body
                            clip: true
                            AppText { anchors.fill: parent; visible: answerField.text.length === 0; text: L10n.shareYourKnowledge; color: Brand.text3; font.pixelSize: TextSize.body }
                        }
                    }
                    Item {
                        width: parent.width
                        height: 40
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.markdownSupported; color: Brand.text2; font.pixelSize: TextSize.small }
                        BrandButton {
                            objectName: "communityPostAnswer"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            fullWidth: false
                            compact: true
                            label: L10n.postAnswer
                            loading: root.ready && root.controller.submitting
                            onClicked: root.controller.submitAnswer(answerField.text)
                        }
                    }
                }
            }
        }
    }

    GlassFloatingHeader {
        id: header
        width: parent.width
        topInset: root.topInset
        title: L10n.question
        onBack: root.controller.back()
        Row {
            visible: root.view === "post"
            anchors.right: parent.right
            anchors.rightMargin: 12
            y: root.topInset + 8
            spacing: 8
            GlassCircleButton {
                objectName: "communityBookmarkButton"
                iconAsset: root.post.bookmarked ? "assets/icons/bookmark_filled.svg" : "assets/icons/bookmark.svg"
                iconColor: root.post.bookmarked ? Brand.pinkInk : Brand.text
                onClicked: root.controller.toggleBookmark()
            }
            GlassCircleButton { objectName: "communityShareButton"; iconAsset: "assets/icons/share.svg"; onClicked: root.controller.share() }
            // Reports have nowhere to go yet: the button stays, greyed and inert.
            GlassCircleButton { objectName: "communityReportButton"; iconAsset: "assets/icons/flag.svg"; enabled: false; opacity: 0.35 }
        }
    }
}
