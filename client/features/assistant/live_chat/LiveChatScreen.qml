pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Support
import BrelmX.Assistant

// The live chat with a support agent. Decisions are LiveChatController's; the chat is the
// service's and stays when the screen goes.
Item {
    id: root
    objectName: "liveChatScreen"
    property AppShell shell: null
    property real topInset: 0
    property GlassFeedbackHost feedback: null
    // The route's request: the support category (an integer) and the subject; absent when not given.
    property var categoryId: undefined
    property var subject: undefined
    property LiveChatController controller: shell ? AssistantFeature.createLiveChat(shell, SupportFeature, root, root.categoryId, root.subject) : null
    readonly property bool ready: controller !== null
    readonly property string composer: ready ? controller.composer : "none"
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.start() }
    Connections {
        target: root.controller
        function onSnackbar(message, type, durationMs) { if (root.feedback) root.feedback.showGlassSnackBar(message, type, { duration: durationMs }); }
        function onScrollToEndRequested() { scrollLater.restart(); }
        function onEndChatAsked() {
            if (!root.feedback) return;
            root.feedback.showGlassConfirmDialog(L10n.endChat, L10n.endChatConfirm, "assets/icons/close_circle.svg",
                                                 L10n.endChat, L10n.cancel, { isDangerous: true },
                                                 function(yes) { if (root.controller) root.controller.answerEndChat(yes); });
        }
    }
    Timer { id: scrollLater; interval: 0; onTriggered: root.scrollToEnd() }
    function scrollToEnd() { if (list.count > 0) scrollAnimation.restart(); }
    function bannerColor(state) {
        return state === "error" ? Brand.danger : (state === "disconnected" ? Brand.text3 : Brand.brandPink);
    }
    function bannerIcon(state) {
        return state === "disconnected" ? "assets/icons/cloud_off.svg" : state === "connecting" ? "assets/icons/sync.svg"
             : state === "reconnecting" ? "assets/icons/refresh.svg" : "assets/icons/error_outline.svg";
    }
    function noticeColor(notice) {
        return notice === "agentLeft" ? Brand.brandPink : notice === "system" ? Brand.text3 : Brand.navActive;
    }
    function noticeIcon(notice) {
        return notice === "agentJoined" ? "assets/icons/login.svg" : notice === "agentLeft" ? "assets/icons/sign_out.svg"
             : notice === "chatEnded" ? "assets/icons/check_circle.svg" : "assets/icons/info_circle.svg";
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    component Avatar: Rectangle {
        id: avatar
        property string source: ""
        property string icon: "assets/icons/support_agent.svg"
        width: 32; height: 32; radius: 16
        color: Brand.withOpacity(Brand.navActive, 0.16)
        clip: true
        AppIcon { anchors.centerIn: parent; visible: picture.status !== Image.Ready; source: avatar.icon; size: 18; color: Brand.navActive }
        // Pictures are decoded no larger than twice the size shown, not at the photo's own size.
        Image { id: picture; anchors.fill: parent; source: avatar.source; fillMode: Image.PreserveAspectCrop; asynchronous: true; sourceSize.width: 64; sourceSize.height: 64 }
    }

    Column {
        id: top
        width: parent.width
        z: 2
        Item { width: 1; height: root.topInset + 12 }
        Item {
            x: 20
            width: parent.width - 40
            height: 50
            GlassCard {
                id: backButton
                objectName: "liveChatBack"
                anchors.left: parent.left
                width: 50; height: 50; radius: 25; padding: 0
                tappable: true
                onTapped: if (root.ready) root.controller.back()
                AppIcon { x: 14; y: 14; size: 22; color: Brand.text; source: RtlHelper.getBackArrowSvg(L10n.rtl) }
            }
            // A width of its own: a card sized by its anchors takes its content's width while
            // they settle, and the content is anchored to the card (a binding loop).
            GlassCard {
                anchors.left: backButton.right
                anchors.leftMargin: 12
                width: parent.width - backButton.width - 12
                height: 50; radius: 25; padding: 0
                Avatar {
                    id: headerAvatar
                    visible: root.ready && root.controller.agentAssigned
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    source: root.ready ? root.controller.agentAvatar : ""
                }
                Column {
                    anchors.left: headerAvatar.visible ? headerAvatar.right : parent.left
                    anchors.leftMargin: headerAvatar.visible ? 10 : 18
                    anchors.right: endButton.visible ? endButton.left : parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    PlainLabel { objectName: "liveChatTitle"; width: parent.width; text: root.ready ? root.controller.title : L10n.liveSupport; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; elide: Text.ElideRight }
                    PlainLabel {
                        objectName: "liveChatSubtitle"
                        visible: text.length > 0
                        text: root.ready ? root.controller.subtitle : ""
                        font.italic: root.ready && root.controller.agentTyping
                        color: Brand.navActive
                        font.pixelSize: TextSize.caption
                    }
                }
                Rectangle {
                    id: endButton
                    objectName: "liveChatEnd"
                    visible: root.ready && root.controller.canEndChat
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: endRow.implicitWidth + 20; height: 34; radius: 17
                    color: Brand.withOpacity(Brand.danger, 0.12)
                    Row {
                        id: endRow
                        anchors.centerIn: parent
                        spacing: 4
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/close.svg"; size: 14; color: Brand.danger }
                        PlainLabel { anchors.verticalCenter: parent.verticalCenter; text: L10n.endChat; color: Brand.danger; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                    }
                    MouseArea { anchors.fill: parent; onClicked: root.controller.askEndChat() }
                }
            }
        }
        Item { width: 1; height: 10 }
        Rectangle {
            objectName: "liveChatBanner"
            visible: root.ready && root.controller.bannerText.length > 0
            width: parent.width
            height: 44
            color: root.ready ? root.bannerColor(root.controller.state) : Brand.text3
            AppIcon { id: bannerIcon; anchors.left: parent.left; anchors.leftMargin: 20; anchors.verticalCenter: parent.verticalCenter; source: root.ready ? root.bannerIcon(root.controller.state) : ""; size: 18; color: "white" }
            PlainLabel { objectName: "liveChatBannerText"; anchors.left: bannerIcon.right; anchors.leftMargin: 10; anchors.right: retryButton.left; anchors.rightMargin: 10; anchors.verticalCenter: parent.verticalCenter; text: root.ready ? root.controller.bannerText : ""; color: "white"; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold; elide: Text.ElideRight }
            Rectangle {
                id: retryButton
                objectName: "liveChatRetry"
                visible: root.ready && root.controller.canRetry
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: retryLabel.implicitWidth + 20; height: 28; radius: 14
                color: Brand.withOpacity("white", 0.22)
                PlainLabel { id: retryLabel; anchors.centerIn: parent; text: L10n.retry; color: "white"; font.pixelSize: TextSize.small; font.weight: Font.Bold }
                MouseArea { anchors.fill: parent; onClicked: root.controller.retry() }
            }
        }
        GlassCard {
            objectName: "liveChatWaiting"
            visible: root.ready && root.controller.showWaitingCard
            x: 20
            width: parent.width - 40
            padding: 16
            Column {
                width: parent.width
                spacing: 8
                Row {
                    spacing: 8
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/timer.svg"; size: 18; color: Brand.brandPink }
                    PlainLabel { anchors.verticalCenter: parent.verticalCenter; text: L10n.waitingForAgentTitle; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                }
                PlainLabel { objectName: "liveChatQueue"; visible: text.length > 0; text: root.ready ? root.controller.queueText : ""; color: Brand.text2; font.pixelSize: TextSize.footnote }
                PlainLabel { objectName: "liveChatWait"; visible: text.length > 0; text: root.ready ? root.controller.waitText : ""; color: Brand.text2; font.pixelSize: TextSize.footnote }
                PlainLabel { width: parent.width; maximumLineCount: 4; wrapMode: Text.Wrap; text: L10n.agentWillJoinMessage; color: Brand.text2; font.pixelSize: TextSize.small }
            }
        }
    }

    Column {
        objectName: "liveChatPlaceholder"
        visible: root.ready && root.controller.showPlaceholder
        anchors.horizontalCenter: parent.horizontalCenter
        y: top.height + (parent.height - top.height - composerBar.height) / 2 - height / 2
        width: parent.width - 60
        spacing: 10
        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/support_agent.svg"; size: 56; color: Brand.text3 }
        PlainLabel { width: parent.width; horizontalAlignment: Text.AlignHCenter; maximumLineCount: 3; wrapMode: Text.Wrap; text: L10n.liveChatConnectingTitle; font.pixelSize: TextSize.subtitle; font.weight: Font.DemiBold }
        PlainLabel { width: parent.width; horizontalAlignment: Text.AlignHCenter; maximumLineCount: 4; wrapMode: Text.Wrap; text: L10n.liveChatWaitMessage; color: Brand.text2; font.pixelSize: TextSize.footnote }
    }

    ListView {
        id: list
        objectName: "liveChatMessages"
        visible: root.ready && !root.controller.showPlaceholder
        anchors.top: top.bottom
        anchors.topMargin: 10
        anchors.bottom: composerBar.top
        anchors.bottomMargin: 8
        width: parent.width
        clip: true
        spacing: 12
        model: root.ready ? root.controller.entries : []
        NumberAnimation { id: scrollAnimation; target: list; property: "contentY"; to: Math.max(list.originY, list.contentHeight + list.originY - list.height); duration: 300; easing.type: Easing.OutCubic }
        footer: Item {
            width: list.width
            height: root.ready && root.controller.agentTyping ? 44 : 0
            Row {
                visible: parent.height > 0
                objectName: "liveChatTypingBubble"
                x: 20
                y: 8
                spacing: 8
                Avatar { source: root.ready ? root.controller.agentAvatar : "" }
                Rectangle {
                    width: 56; height: 32; radius: 16
                    color: Brand.glassFill
                    border.color: Brand.glassBorder
                    Row {
                        anchors.centerIn: parent
                        spacing: 5
                        Repeater {
                            model: 3
                            delegate: Rectangle {
                                id: dot
                                required property int index
                                width: 7; height: 7; radius: 3.5
                                color: Brand.text2
                                NumberAnimation on opacity { from: 0.3; to: 1; duration: 400 + 150 * dot.index }
                            }
                        }
                    }
                }
            }
        }
        delegate: Item {
            id: row
            required property var modelData
            required property int index
            objectName: "liveChatEntry" + index
            width: list.width
            height: modelData.kind === "notice" ? notice.height : bubbleColumn.height
            Rectangle {
                id: notice
                visible: row.modelData.kind === "notice"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(noticeRow.implicitWidth + 24, row.width - 40)
                height: visible ? noticeRow.implicitHeight + 14 : 0
                radius: 14
                color: Brand.withOpacity(root.noticeColor(row.modelData.notice), 0.12)
                Row {
                    id: noticeRow
                    anchors.centerIn: parent
                    spacing: 6
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: root.noticeIcon(row.modelData.notice); size: 14; color: root.noticeColor(row.modelData.notice) }
                    PlainLabel { objectName: "liveChatNotice" + row.index; anchors.verticalCenter: parent.verticalCenter; text: row.modelData.text; color: root.noticeColor(row.modelData.notice); font.pixelSize: TextSize.small; width: Math.min(implicitWidth, row.width - 90); maximumLineCount: 3; wrapMode: Text.Wrap }
                }
            }
            Column {
                id: bubbleColumn
                visible: row.modelData.kind === "bubble"
                width: parent.width
                height: visible ? implicitHeight : 0
                spacing: 4
                Row {
                    // Mine at the end side: the inherited mirroring turns it round in right to left.
                    layoutDirection: row.modelData.mine ? Qt.RightToLeft : Qt.LeftToRight
                    x: 20
                    width: parent.width - 40
                    spacing: 8
                    Avatar { icon: row.modelData.mine ? "assets/icons/user.svg" : "assets/icons/support_agent.svg"; source: row.modelData.mine ? "" : (root.ready ? root.controller.agentAvatar : "") }
                    Rectangle {
                        width: Math.min(Math.max(bubbleBody.implicitWidth, 40) + 24, root.width * 0.75)
                        height: bubbleBody.implicitHeight + 16
                        radius: 16
                        color: row.modelData.mine ? Brand.withOpacity(Brand.brandPink, 0.85) : Brand.glassFill
                        border.color: row.modelData.mine ? "transparent" : Brand.glassBorder
                        Column {
                            id: bubbleBody
                            x: 12; y: 8
                            width: Math.min(implicitWidth, root.width * 0.75 - 24)
                            spacing: 6
                            Item {
                                visible: row.modelData.isImage
                                width: 180; height: visible ? 120 : 0
                                AppIcon { anchors.centerIn: parent; visible: shared.status !== Image.Ready; source: "assets/icons/camera_off.svg"; size: 28; color: Brand.text3 }
                                Image { id: shared; anchors.fill: parent; source: row.modelData.imageUrl; fillMode: Image.PreserveAspectCrop; asynchronous: true; sourceSize.width: 360; sourceSize.height: 240 }
                            }
                            Rectangle {
                                visible: row.modelData.isFile
                                width: Math.min(fileRow.implicitWidth + 16, root.width * 0.75 - 24); height: visible ? 30 : 0; radius: 10
                                color: Brand.withOpacity(Brand.text, 0.08)
                                Row { id: fileRow; anchors.verticalCenter: parent.verticalCenter; x: 8; spacing: 6
                                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/file_text.svg"; size: 14; color: Brand.text2 }
                                    PlainLabel { anchors.verticalCenter: parent.verticalCenter; text: row.modelData.fileName; elide: Text.ElideRight; font.pixelSize: TextSize.small; width: Math.min(implicitWidth, root.width * 0.75 - 70) }
                                }
                            }
                            PlainLabel {
                                objectName: "liveChatText" + row.index
                                visible: row.modelData.text.length > 0
                                width: Math.min(implicitWidth, root.width * 0.75 - 24)
                                // A message is as many lines as it takes.
                                maximumLineCount: undefined
                                wrapMode: Text.Wrap
                                text: row.modelData.text
                                color: row.modelData.mine ? "white" : Brand.text
                                font.pixelSize: TextSize.body
                            }
                        }
                    }
                }
                Row {
                    layoutDirection: row.modelData.mine ? Qt.RightToLeft : Qt.LeftToRight
                    x: 60
                    width: parent.width - 120
                    spacing: 4
                    PlainLabel { text: row.modelData.time; color: Brand.text3; font.pixelSize: TextSize.caption }
                    AppIcon { visible: row.modelData.mine; source: row.modelData.read ? "assets/icons/done_all.svg" : "assets/icons/check.svg"; size: 13; color: row.modelData.read ? Brand.brandPink : Brand.text3 }
                }
            }
        }
    }

    GlassCard {
        id: composerBar
        objectName: "liveChatComposer"
        visible: root.composer !== "none"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: visible ? 16 : 0
        x: 20
        width: parent.width - 40
        height: visible ? 56 : 0
        radius: 28
        padding: 0
        Row {
            id: attachMenu
            visible: root.composer === "full"
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            AppIcon { objectName: "liveChatAttachImage"; source: "assets/icons/camera.svg"; size: 20; color: Brand.text2; MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: root.controller.attach("image") } }
            AppIcon { objectName: "liveChatAttachFile"; source: "assets/icons/file_text.svg"; size: 20; color: Brand.text2; MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: root.controller.attach("file") } }
        }
        TextInput {
            id: field
            objectName: "liveChatField"
            anchors.left: attachMenu.visible ? attachMenu.right : parent.left
            anchors.leftMargin: attachMenu.visible ? 12 : 20
            anchors.right: sendButton.left
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            color: Brand.text
            font.family: Brand.fontSans
            font.pixelSize: TextSize.callout
            clip: true
            horizontalAlignment: L10n.rtl ? TextInput.AlignRight : TextInput.AlignLeft
            text: root.ready ? root.controller.draft : ""
            onTextEdited: if (root.ready) root.controller.draft = text
            onAccepted: if (root.ready) root.controller.send()
            PlainLabel { anchors.fill: parent; visible: field.text.length === 0; text: root.composer === "full" ? L10n.typeAMessage : L10n.describeIssueWhileWaiting; color: Brand.text3; font.pixelSize: TextSize.callout; elide: Text.ElideRight; verticalAlignment: Text.AlignVCenter }
        }
        Rectangle {
            id: sendButton
            objectName: "liveChatSend"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 42; height: 42; radius: 21
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Brand.navActive }
                GradientStop { position: 1; color: Brand.brandPink }
            }
            AppIcon { anchors.centerIn: parent; source: "assets/icons/send.svg"; size: 20; color: "white" }
            MouseArea { anchors.fill: parent; onClicked: root.controller.send() }
        }
    }
}
