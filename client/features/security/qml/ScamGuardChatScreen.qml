pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Security

// The scam-guard chat over its ScamGuardChatController: the type chips, the conversation with
// the typing dots, the quick actions and the input. The replies come from the service's verdict,
// or from the offline keyword check, which says so.
Item {
    id: root
    objectName: "scamGuardChatScreen"
    property AppShell shell: null
    property ScamGuardChatController controller: shell ? SecurityFeature.createScamGuardChatController(shell, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    readonly property bool ready: controller !== null
    readonly property bool analyzing: ready && controller.isAnalyzing
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.screenShown() }
    Connections {
        target: root.controller
        function onMessageShown(message) { if (root.feedback) root.feedback.showGlassSnackBar(message, "info"); }
    }
    Component { id: helpSheet; ScamGuardHelpSheet {} }
    Component { id: historySheet; ScamGuardHistorySheet {} }
    function send() {
        if (!root.ready || root.analyzing) return;
        const text = input.text;
        if (text.trim().length === 0) return;
        input.text = "";
        root.controller.analyzeMessage(text);
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    GlassPillHeader {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        z: 2
        topInset: root.topInset
        title: L10n.vozuZadurAiTitle
        iconAsset: TintedIcon.path("shield_check")
        iconColor: Brand.navActive
        trailingIcon: TintedIcon.path("history")
        onBack: if (root.shell) root.shell.leavePage()
        onTrailingTapped: historySheet.createObject(root, { controller: root.controller })
    }

    Row {
        id: actions
        anchors.top: header.bottom
        anchors.topMargin: 10
        x: 20
        width: parent.width - 40
        spacing: 8
        Repeater {
            model: [{ id: "sms", label: L10n.smsTypeLabel, icon: "chat_round" }, { id: "email", label: L10n.emailTypeLabel, icon: "email" },
                    { id: "url", label: L10n.urlTypeLabel, icon: "link" }, { id: "qr", label: L10n.qrCodeTypeLabel, icon: "qr_code" }]
            delegate: Rectangle {
                id: chip
                // A literal list of this screen's own: no C++ type names its rows.
                required property var modelData
                readonly property bool selected: root.ready && root.controller.analysisType === modelData.id
                objectName: "chatType_" + modelData.id
                width: chipRow.implicitWidth + 22; height: 34; radius: 17
                color: selected ? Brand.navActive : Brand.glassFill
                border.color: selected ? Brand.navActive : Brand.glassBorder
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 6
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: TintedIcon.path(chip.modelData.icon); size: 14; color: chip.selected ? Brand.contentOn(Brand.navActive) : Brand.muted }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: chip.modelData.label; color: chip.selected ? Brand.contentOn(Brand.navActive) : Brand.ink; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                }
                MouseArea { anchors.fill: parent; onClicked: root.controller.analysisType = chip.modelData.id }
            }
        }
        Item { width: 1; height: 1 }
        AppText {
            objectName: "chatClear"
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.clearChat; color: Brand.muted; font.pixelSize: TextSize.small
            MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.controller.clearChat() }
        }
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            source: TintedIcon.path("question_circle"); size: 18; color: Brand.muted
            MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: helpSheet.createObject(root) }
        }
    }

    Column {
        anchors.centerIn: list
        spacing: 10
        visible: root.ready && root.controller.messageList.length === 0
        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: TintedIcon.path("shield"); size: 44; color: Brand.muted }
        AppText { text: L10n.pasteSuspiciousContent; color: Brand.muted; font.pixelSize: TextSize.body }
    }

    ListView {
        id: list
        objectName: "chatMessages"
        anchors.top: actions.bottom
        anchors.topMargin: 12
        anchors.bottom: quick.top
        anchors.bottomMargin: 8
        width: parent.width
        clip: true
        spacing: 10
        model: root.ready ? root.controller.messageList : []
        onCountChanged: positionViewAtEnd()
        delegate: ScamGuardBubble { required property scamGuardMessage modelData; x: 20; width: list.width - 40; message: modelData }
        footer: Item {
            width: list.width
            height: root.analyzing ? 40 : 0
            Row {
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                visible: root.analyzing
                Repeater {
                    model: 3
                    delegate: Rectangle {
                        id: dot
                        required property int index
                        width: 8; height: 8; radius: 4
                        color: Brand.navActive
                        SequentialAnimation on opacity {
                            running: root.analyzing
                            loops: Animation.Infinite
                            PauseAnimation { duration: dot.index * 300 }
                            NumberAnimation { from: 0.3; to: 1.0; duration: 450 }
                            NumberAnimation { from: 1.0; to: 0.3; duration: 450 }
                        }
                    }
                }
            }
        }
    }

    Row {
        id: quick
        anchors.bottom: inputBar.top
        anchors.bottomMargin: 8
        x: 20
        spacing: 8
        Repeater {
            model: [{ label: L10n.checkSms, icon: "chat_round", action: "sms" }, { label: L10n.pasteFromClipboard, icon: "copy", action: "paste" },
                    { label: L10n.scanQrCodeAction, icon: "qr_scan", action: "qr" }]
            delegate: Rectangle {
                id: quickButton
                // A literal list of this screen's own: no C++ type names its rows.
                required property var modelData
                objectName: "chatQuick_" + modelData.action
                width: quickRow.implicitWidth + 20; height: 32; radius: 16
                color: Brand.glassFill
                border.color: Brand.glassBorder
                Row {
                    id: quickRow
                    anchors.centerIn: parent
                    spacing: 6
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: TintedIcon.path(quickButton.modelData.icon); size: 14; color: Brand.navActive }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: quickButton.modelData.label; color: Brand.ink; font.pixelSize: TextSize.small }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (quickButton.modelData.action === "sms") { input.text = ""; input.forceActiveFocus(); root.controller.analysisType = "sms"; }
                        else if (quickButton.modelData.action === "paste") { const text = root.controller.clipboardText(); if (text.length > 0) input.text = text; }
                        else root.controller.comingSoon("qrScannerComingSoon");
                    }
                }
            }
        }
    }

    Rectangle {
        id: inputBar
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        x: 20
        width: parent.width - 40
        height: Math.min(Math.max(52, input.contentHeight + 28), 110)
        radius: 20
        color: Brand.glassFill
        border.color: input.activeFocus ? Brand.withOpacity(Brand.navActive, 0.6) : Brand.glassBorder
        Flickable {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: sendButton.left
            anchors.rightMargin: 10
            anchors.top: parent.top
            anchors.topMargin: 14
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 14
            contentHeight: input.contentHeight
            clip: true
            TextEdit {
                id: input
                objectName: "chatInput"
                textFormat: TextEdit.PlainText
                width: parent.width
                color: Brand.ink
                font.pixelSize: TextSize.body
                wrapMode: TextEdit.Wrap
                Keys.onReturnPressed: event => { if (event.modifiers & Qt.ShiftModifier) event.accepted = false; else root.send(); }
                AppText { anchors.fill: parent; visible: input.text.length === 0; text: L10n.pasteSuspiciousMessageHint; color: Brand.withOpacity(Brand.ink, 0.35); font.pixelSize: TextSize.body; elide: Text.ElideRight }
            }
        }
        Rectangle {
            id: sendButton
            objectName: "chatSend"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 40; height: 40; radius: 20
            opacity: root.analyzing ? 0.5 : 1
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Brand.lime }
                GradientStop { position: 1; color: Brand.brandPink }
            }
            AppIcon { anchors.centerIn: parent; source: TintedIcon.path(root.analyzing ? "timer" : "send"); size: 18; color: Brand.inkOnBright }
            MouseArea { anchors.fill: parent; enabled: !root.analyzing; onClicked: root.send() }
        }
    }
}
