pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Support

// One ticket as a conversation. Decisions are TicketDetailController's; every server text is
// drawn as plain text.
Item {
    id: root
    objectName: "ticketDetailScreen"
    property AppShell shell: null
    property int ticketId: 0
    property TicketDetailController controller: shell ? SupportFeature.createTicketDetail(shell, ticketId, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    Component.onCompleted: if (controller) controller.start()
    Connections {
        target: root.controller
        function onSnackbar(message, type, durationMs) { if (root.feedback) root.feedback.showGlassSnackBar(message, type, { duration: durationMs }); }
        function onReplySent() { reply.text = ""; thread.positionViewAtEnd(); }
    }
    TicketTones { id: tones }
    // Maps: the header and the card test for fields that are there only once the ticket is.
    readonly property var header: controller ? controller.header : ({})
    readonly property var info: controller ? controller.info : ({})
    readonly property bool finished: header.finished === true

    function confirmClose() {
        if (!root.feedback) return;
        root.feedback.showGlassConfirmDialog(L10n.closeTicketTitle, L10n.closeTicketConfirmation, "assets/icons/check_circle.svg",
                                             L10n.close, L10n.cancel, {}, function(confirmed) { if (confirmed && root.controller) root.controller.closeTicket(); });
    }
    function sendReply() { if (root.controller && !root.controller.sending) root.controller.send(reply.text); }

    component InfoChip: GlassPill {
        size: "large"
        radius: 8
        horizontalPadding: 8
        tint: Brand.text2
        textColor: Brand.text2
        fillColor: Brand.withOpacity(Brand.text, 0.06)
        outlineOpacity: 0
        dotSize: 8
        font.pixelSize: TextSize.caption
        font.weight: Font.Normal
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent }
    Column {
        visible: root.controller && root.controller.view === "loading"
        anchors.centerIn: parent
        spacing: 12
        GlassSpinner { anchors.horizontalCenter: parent.horizontalCenter; color: Brand.navActive }
        PlainLabel { text: L10n.loadingTicket; color: Brand.text2 }
    }
    Column {
        objectName: "ticketDetailError"
        visible: root.controller && root.controller.view === "error"
        anchors.centerIn: parent
        spacing: 14
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 80; height: 80; radius: 40
            color: Brand.withOpacity(Brand.danger, 0.12)
            AppIcon { anchors.centerIn: parent; size: 36; source: "assets/icons/warning_triangle.svg"; color: Brand.danger }
        }
        PlainLabel { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.ticketNotFound; font.pixelSize: TextSize.titleLarge; font.weight: Font.DemiBold }
        BrandButton { anchors.horizontalCenter: parent.horizontalCenter; fullWidth: false; label: L10n.goBack; onClicked: root.controller.goBack() }
    }
    Flickable {
        id: thread
        objectName: "ticketThread"
        function positionViewAtEnd() { contentY = Math.max(0, contentHeight - height); }
        visible: root.controller && root.controller.view === "thread"
        anchors.fill: parent
        anchors.topMargin: 82 + root.topInset
        anchors.bottomMargin: root.finished ? 20 : 90
        contentHeight: threadColumn.implicitHeight + 12
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        Column {
            id: threadColumn
            x: 20
            width: thread.width - 40
            spacing: 12
            GlassCard {
                objectName: "ticketInfoCard"
                width: parent.width
                height: infoColumn.implicitHeight + 32
                padding: 16
                Column {
                    id: infoColumn
                    width: parent.width
                    spacing: 10
                    PlainLabel { width: parent.width; text: root.info.subject || ""; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold; maximumLineCount: 4; wrapMode: Text.Wrap }
                    Flow {
                        width: parent.width
                        spacing: 6
                        InfoChip { dot: true; tint: tones.color(root.info.tone || "pink"); text: root.info.status || "" }
                        InfoChip { icon: "assets/icons/flag.svg"; tint: tones.color(root.info.priorityTone || "pink"); text: root.info.priority || "" }
                        InfoChip { visible: (root.info.category || "").length > 0; icon: root.info.categoryIcon || ""; text: root.info.category || "" }
                        InfoChip { icon: "assets/icons/timer.svg"; text: root.info.created || "" }
                    }
                    Item {
                        visible: (root.info.assigned || "").length > 0
                        width: parent.width
                        height: 18
                        AppIcon { id: agent; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; size: 14; source: "assets/icons/users_group.svg"; color: Brand.text2 }
                        PlainLabel { anchors.left: agent.right; anchors.leftMargin: 6; anchors.verticalCenter: parent.verticalCenter; text: root.info.assigned || ""; color: Brand.text2; font.pixelSize: TextSize.small }
                    }
                }
            }
            Repeater {
                model: root.controller ? root.controller.messages : []
                delegate: Item {
                    id: bubble
                    required property ticketMessageRow modelData
                    required property int index
                    objectName: "ticketMessage" + index
                    width: threadColumn.width
                    height: bubbleBox.height + caption.height + 6
                    readonly property bool mine: modelData.mine
                    Rectangle {
                        id: avatar
                        width: 32; height: 32; radius: 8
                        anchors.right: bubble.mine ? parent.right : undefined
                        anchors.left: bubble.mine ? undefined : parent.left
                        color: bubble.mine ? Brand.withOpacity(Brand.navActive, 0.15) : Brand.brandPink
                        AppIcon { anchors.centerIn: parent; size: 18; source: bubble.mine ? "assets/icons/user.svg" : "assets/icons/users_group.svg"; color: bubble.mine ? Brand.navActive : "white" }
                    }
                    Rectangle {
                        id: bubbleBox
                        anchors.right: bubble.mine ? avatar.left : undefined
                        anchors.left: bubble.mine ? undefined : avatar.right
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        width: Math.min(bubble.width * 0.75, bubbleText.implicitWidth + 28)
                        height: bubbleText.implicitHeight + 20
                        radius: 16
                        color: Brand.glassFill
                        border.color: bubble.mine ? "transparent" : Brand.glassBorder
                        Rectangle {
                            visible: bubble.mine
                            anchors.fill: parent
                            radius: 16
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0; color: Brand.limeDeep }
                                GradientStop { position: 1; color: Brand.cyan }
                            }
                        }
                        PlainLabel {
                            id: bubbleText
                            anchors.left: parent.left
                            anchors.leftMargin: 14
                            y: 10
                            width: Math.min(implicitWidth, bubble.width * 0.75 - 28)
                            text: bubble.modelData.content
                            color: bubble.mine ? "white" : Brand.text
                            font.pixelSize: TextSize.body
                            maximumLineCount: 10000
                            wrapMode: Text.Wrap
                        }
                    }
                    Row {
                        id: caption
                        anchors.top: bubbleBox.bottom
                        anchors.topMargin: 4
                        anchors.right: bubble.mine ? bubbleBox.right : undefined
                        anchors.left: bubble.mine ? undefined : bubbleBox.left
                        spacing: 6
                        PlainLabel { text: bubble.modelData.author; color: Brand.text2; font.pixelSize: TextSize.caption; font.weight: Font.DemiBold }
                        GlassPill {
                            visible: bubble.modelData.staff
                            size: "small"
                            height: 16; radius: 6
                            horizontalPadding: 5
                            tight: true
                            fillOpacity: 0.18
                            text: L10n.staff
                            font.pixelSize: TextSize.micro
                            font.weight: Font.Bold
                        }
                        PlainLabel { text: bubble.modelData.time; color: Brand.text3; font.pixelSize: TextSize.caption }
                    }
                }
            }
            Rectangle {
                objectName: "ticketClosedBanner"
                visible: root.finished
                width: parent.width
                height: 48
                radius: 14
                color: Brand.withOpacity(Brand.navActive, 0.1)
                border.color: Brand.navActive
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 18; source: "assets/icons/check_circle.svg"; color: Brand.navActive }
                    PlainLabel { text: L10n.ticketClosed; color: Brand.navActive; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
                }
            }
        }
    }
    // The composer, for an open ticket only.
    GlassCard {
        objectName: "ticketComposer"
        visible: root.controller !== null && root.controller.view === "thread" && !root.finished
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        height: 60
        radius: 30
        padding: 0
        AppIcon { id: dots; anchors.left: parent.left; anchors.leftMargin: 18; anchors.verticalCenter: parent.verticalCenter; size: 20; source: "assets/icons/chat_round_dots.svg"; color: Brand.text2 }
        TextField {
            id: reply
            objectName: "ticketReplyField"
            anchors.left: dots.right
            anchors.leftMargin: 8
            anchors.right: send.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            placeholderText: L10n.typeYourReply
            onAccepted: root.sendReply()
        }
        Rectangle {
            id: send
            objectName: "ticketSend"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 44; height: 44; radius: 22
            opacity: root.controller && root.controller.sending ? 0.5 : 1
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Brand.limeDeep }
                GradientStop { position: 1; color: Brand.cyan }
            }
            AppIcon { visible: !(root.controller && root.controller.sending); anchors.centerIn: parent; size: 20; source: "assets/icons/plain_2.svg"; color: "white" }
            GlassSpinner { visible: root.controller !== null && root.controller.sending; anchors.centerIn: parent; width: 18; height: 18; color: "white" }
            TapHandler { onTapped: root.sendReply() }
        }
    }
    GlassPillHeader {
        width: parent.width
        topInset: root.topInset
        title: root.header.number !== undefined ? root.header.number + " · " + root.header.status : L10n.loading
        iconAsset: "assets/icons/ticket.svg"
        iconColor: tones.color(root.header.tone || "pink")
        trailingIcon: root.header.number === undefined ? "" : root.finished ? "assets/icons/refresh.svg" : "assets/icons/check_circle.svg"
        onBack: root.controller.back()
        onTrailingTapped: root.finished ? root.controller.reopenTicket() : root.confirmClose()
    }
}
