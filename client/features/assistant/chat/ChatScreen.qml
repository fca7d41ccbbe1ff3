pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Support
import BrelmX.Assistant

// The AI assistant's chat, on its own route or as the main shell's assistant page (embedded:
// no field of its own, the header goes home). Decisions are ChatController's.
Item {
    id: root
    objectName: "assistantChatScreen"
    property AppShell shell: null
    property bool embedded: false
    property bool standalone: false
    property real bottomInset: 0
    property real topInset: 0
    property GlassFeedbackHost feedback: null
    readonly property bool isEmbedded: embedded && !standalone
    property ChatController controller: shell ? AssistantFeature.createChat(shell, SupportFeature, root, isEmbedded) : null
    readonly property bool ready: controller !== null
    readonly property bool answering: ready && controller.answering
    readonly property var entries: ready ? controller.entries : []
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.start() }
    Connections {
        target: root.controller
        function onSnackbar(message, type, durationMs) { if (root.feedback) root.feedback.showGlassSnackBar(message, type, { duration: durationMs }); }
        function onScrollToEndRequested() { scrollLater.restart(); }
        function onFocusReleased() { field.focus = false; }
        function onFeedbackDetailsAsked(messageId) {
            if (!root.feedback) return;
            root.feedback.open(feedbackSheet, {}, function(result) {
                if (result && root.controller) root.controller.submitNotHelpful(messageId, result.text, result.category);
            });
        }
        function onEscalationAsked() {
            if (!root.feedback) return;
            root.feedback.showGlassConfirmDialog(L10n.talkToSupport, L10n.createTicketConfirm, "assets/icons/support_agent.svg",
                                                 L10n.createTicket, L10n.cancel, { iconColor: Brand.navActive, confirmColor: Brand.navActive },
                                                 function(yes) { if (root.controller) root.controller.answerEscalation(yes); });
        }
    }
    Component { id: feedbackSheet; AiFeedbackSheet {} }
    Timer { id: scrollLater; interval: 0; onTriggered: root.scrollToEnd() }
    function scrollToEnd() { if (list.visible && list.count > 0) scrollAnimation.restart(); }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    // One repeating phase drives every typing indicator.
    property real typingPhase
    NumberAnimation on typingPhase { from: 0; to: 1; duration: 1200; loops: Animation.Infinite; running: root.answering }
    function pulse(p) { return Math.max(0, Math.min(1, 1 - 2 * Math.abs(p - 0.5))); }

    component AssistantBadge: Row {
        spacing: 8
        Rectangle {
            width: 24; height: 24; radius: 8
            color: Brand.withOpacity(Brand.brandPink, 0.18)
            PlainLabel { anchors.centerIn: parent; text: "L"; color: Brand.brandPink; font.pixelSize: TextSize.footnote; font.weight: Font.Bold }
        }
        PlainLabel { anchors.verticalCenter: parent.verticalCenter; text: L10n.assistantName; color: Brand.text2; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
    }
    // A chip never grows past its flow or column: a long label is cut short.
    component Chip: Rectangle {
        id: chip
        property string icon: ""
        property string label: ""
        property color tint: Brand.navActive
        readonly property real iconRoom: icon.length > 0 ? 15 + chipRow.spacing : 0
        signal tapped()
        width: Math.min(chipLabel.implicitWidth + iconRoom + 24, parent ? parent.width : 0)
        height: 34; radius: 17
        color: Brand.withOpacity(tint, 0.12)
        border.color: Brand.withOpacity(tint, 0.4)
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 6
            AppIcon { anchors.verticalCenter: parent.verticalCenter; visible: chip.icon.length > 0; source: chip.icon; size: 15; color: chip.tint }
            PlainLabel { id: chipLabel; anchors.verticalCenter: parent.verticalCenter; width: Math.min(implicitWidth, chip.width - chip.iconRoom - 24); text: chip.label; color: Brand.text; font.pixelSize: TextSize.footnote }
        }
        MouseArea { anchors.fill: parent; onClicked: chip.tapped() }
    }

    // Welcome: no messages yet.
    Flickable {
        id: welcome
        objectName: "chatWelcome"
        visible: root.entries.length === 0
        anchors.fill: parent
        anchors.topMargin: header.height + 10
        anchors.bottomMargin: (root.isEmbedded ? root.bottomInset : inputBar.height + 24)
        contentHeight: welcomeColumn.implicitHeight + 40
        clip: true
        Column {
            id: welcomeColumn
            x: 24
            y: 20
            width: parent.width - 48
            spacing: 14
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 72; height: 72; radius: 22
                color: Brand.withOpacity(Brand.brandPink, 0.15)
                AppIcon { anchors.centerIn: parent; source: "assets/icons/magic_stick_3.svg"; size: 36; color: Brand.brandPink }
            }
            PlainLabel { width: parent.width; horizontalAlignment: Text.AlignHCenter; maximumLineCount: 3; wrapMode: Text.Wrap; text: L10n.howCanIHelpYouToday; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold }
            PlainLabel { width: parent.width; horizontalAlignment: Text.AlignHCenter; maximumLineCount: 4; wrapMode: Text.Wrap; text: L10n.aiHelpDescription; color: Brand.text2; font.pixelSize: TextSize.body }
            Item { width: 1; height: 6 }
            PlainLabel { text: L10n.tryAskingAbout; color: Brand.text2; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: root.ready ? root.controller.starters : []
                    delegate: Chip {
                        required property string modelData
                        required property int index
                        objectName: "chatStarter" + index
                        label: modelData
                        onTapped: root.controller.sendStarter(index)
                    }
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "chatMessages"
        visible: root.entries.length > 0
        anchors.fill: parent
        // The header floats below its own top offset: the first message starts under all of it.
        topMargin: header.y + header.height + 10
        bottomMargin: (root.isEmbedded ? root.bottomInset : inputBar.height + 24) + 10
        clip: true
        spacing: 16
        model: root.entries
        NumberAnimation { id: scrollAnimation; target: list; property: "contentY"; to: Math.max(list.originY - list.topMargin, list.contentHeight + list.originY + list.bottomMargin - list.height); duration: 300; easing.type: Easing.OutCubic }
        delegate: Item {
            id: row
            required property var modelData
            required property int index
            objectName: "chatEntry" + index
            width: list.width
            height: body.implicitHeight
            Column {
                id: body
                x: 20
                width: parent.width - 40
                spacing: 8
                // The user's own message: a bubble at the end side, its time under it.
                Column {
                    visible: row.modelData.kind === "user"
                    anchors.right: parent.right
                    spacing: 4
                    Rectangle {
                        anchors.right: parent.right
                        width: Math.min(userText.implicitWidth + 28, body.width * 0.85)
                        height: userText.implicitHeight + 20
                        radius: 18
                        color: Brand.withOpacity(Brand.brandPink, 0.85)
                        PlainLabel {
                            id: userText
                            objectName: "chatUserText" + row.index
                            x: 14; y: 10
                            width: Math.min(implicitWidth, body.width * 0.85 - 28)
                            // A message is as many lines as it takes.
                            maximumLineCount: undefined
                            wrapMode: Text.Wrap
                            text: row.modelData.content
                            color: "white"
                            font.pixelSize: TextSize.body
                        }
                    }
                    PlainLabel { anchors.right: parent.right; text: row.modelData.time || ""; color: Brand.text3; font.pixelSize: TextSize.caption }
                }
                AssistantBadge { visible: row.modelData.kind !== "user" }
                Row {
                    visible: row.modelData.kind === "loading"
                    objectName: "chatTyping" + row.index
                    spacing: 1
                    PlainLabel { text: L10n.thinking; font.italic: true; font.pixelSize: TextSize.body; color: Brand.withOpacity(Brand.text, Math.round((0.6 * root.pulse(root.typingPhase) + 0.4) * 180) / 255) }
                    Repeater {
                        model: 3
                        delegate: PlainLabel {
                            required property int index
                            text: "."
                            font.bold: true
                            font.pixelSize: TextSize.body
                            color: Brand.withOpacity(Brand.text, Math.round((0.7 * root.pulse((root.typingPhase + 0.15 * index) % 1) + 0.3) * 180) / 255)
                        }
                    }
                }
                // The assistant's text, selectable, never read as markup.
                TextEdit {
                    objectName: "chatAssistantText" + row.index
                    visible: row.modelData.kind === "assistant"
                    width: parent.width
                    readOnly: true
                    selectByMouse: true
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    text: row.modelData.content
                    color: Brand.text
                    selectionColor: Brand.withOpacity(Brand.brandPink, 0.4)
                    font.family: Brand.fontSans
                    font.pixelSize: TextSize.callout
                }
                Flow {
                    visible: row.modelData.actions.length > 0
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: row.modelData.actions
                        delegate: Chip {
                            required property var modelData
                            required property int index
                            objectName: "chatAction" + row.index + "_" + index
                            icon: modelData.icon
                            label: modelData.label
                            onTapped: root.controller.runAction(row.modelData.id, index)
                        }
                    }
                }
                Column {
                    visible: row.modelData.articles.length > 0
                    width: parent.width
                    spacing: 6
                    PlainLabel { text: L10n.relatedArticles; color: Brand.text2; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                    Repeater {
                        model: row.modelData.articles
                        delegate: Row {
                            id: articleRow
                            required property var modelData
                            required property int index
                            objectName: "chatArticle" + row.index + "_" + index
                            // A repeater's row has no parent while it is made; the entry's column does.
                            width: body.width
                            spacing: 6
                            AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/file_text.svg"; size: 15; color: Brand.navActive }
                            PlainLabel {
                                width: parent.width - 22
                                text: articleRow.modelData.title
                                font.underline: true
                                font.pixelSize: TextSize.footnote
                                color: Brand.navActive
                                elide: Text.ElideRight
                                MouseArea { anchors.fill: parent; onClicked: root.controller.openArticle(articleRow.modelData.slug) }
                            }
                        }
                    }
                }
                Chip {
                    objectName: "chatTalkToHuman" + row.index
                    visible: row.modelData.offerHuman
                    icon: "assets/icons/support_agent.svg"
                    label: L10n.talkToAHuman
                    tint: Brand.brandPink
                    onTapped: root.controller.askEscalation()
                }
                Row {
                    visible: row.modelData.feedback === "thanked"
                    objectName: "chatThanked" + row.index
                    spacing: 6
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/check_circle.svg"; size: 15; color: Brand.navActive }
                    PlainLabel { text: L10n.thanksFeedback; color: Brand.text2; font.pixelSize: TextSize.small }
                }
                Row {
                    visible: row.modelData.feedback === "ask"
                    spacing: 14
                    AppIcon {
                        objectName: "chatLike" + row.index
                        source: "assets/icons/like.svg"; size: 18; color: Brand.text3
                        MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.controller.rateHelpful(row.modelData.id) }
                    }
                    AppIcon {
                        objectName: "chatDislike" + row.index
                        source: "assets/icons/dislike.svg"; size: 18; color: Brand.text3
                        MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.controller.rateNotHelpful(row.modelData.id) }
                    }
                }
            }
        }
    }

    Row {
        id: header
        x: 20
        y: root.topInset + 12
        width: parent.width - 40
        height: 50
        spacing: 12
        z: 2
        GlassCard {
            objectName: "chatHeaderControl"
            width: 50; height: 50; radius: 25; padding: 0
            tappable: true
            onTapped: if (root.controller) root.controller.leave()
            AppIcon { x: 14; y: 14; size: 22; color: Brand.text; source: root.isEmbedded ? "assets/icons/home.svg" : RtlHelper.getBackArrowSvg(L10n.rtl) }
        }
        GlassCard {
            width: parent.width - 62; height: 50; radius: 25
            padding: 0
            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/magic_stick_3.svg"; size: 22; color: Brand.brandPink }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    PlainLabel { text: L10n.assistantName; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                    PlainLabel {
                        objectName: "chatStatus"
                        text: root.answering ? L10n.aiThinking : L10n.aiReady
                        color: root.answering ? Brand.brandPink : Brand.navActive
                        font.pixelSize: TextSize.caption
                    }
                }
            }
        }
    }

    GlassCard {
        id: inputBar
        visible: !root.isEmbedded
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        x: 20
        width: parent.width - 40
        height: 56
        radius: 28
        padding: 0
        AppIcon { id: fieldIcon; anchors.left: parent.left; anchors.leftMargin: 18; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/chat_round_dots.svg"; size: 20; color: Brand.text3 }
        TextInput {
            id: field
            objectName: "chatField"
            anchors.left: fieldIcon.right
            anchors.leftMargin: 10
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
            PlainLabel { anchors.fill: parent; visible: field.text.length === 0; text: L10n.askAnything; color: Brand.text3; font.pixelSize: TextSize.callout; elide: Text.ElideRight; verticalAlignment: Text.AlignVCenter }
        }
        Rectangle {
            id: sendButton
            objectName: "chatSend"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 42; height: 42; radius: 21
            opacity: root.answering ? 0.5 : 1
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Brand.navActive }
                GradientStop { position: 1; color: Brand.brandPink }
            }
            AppIcon { anchors.centerIn: parent; visible: !root.answering; source: "assets/icons/plain_2.svg"; size: 20; color: "white" }
            GlassSpinner { anchors.centerIn: parent; visible: root.answering; width: 18; height: 18 }
            MouseArea { anchors.fill: parent; enabled: !root.answering; onClicked: root.controller.send() }
        }
    }
}
