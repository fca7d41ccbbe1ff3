pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import BrelmX.Ui
import BrelmX.L10n

// The assistant's chat over the services page: 80 % of the window, its own conversation from
// the oldest message down, the field and the send button. Closing it drops the conversation.
GlassSheet {
    id: root
    objectName: "servicesChatSheet"
    required property var chat
    fitContent: false
    fraction: 0.8
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Item {
        width: root.width
        height: root.sheetHeight
        SheetGrabHandle {
            id: handle
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
            width: 40; height: 4
            color: Brand.withOpacity(root.textColor, 0.2)
        }
        Item {
            id: head
            x: 20; y: handle.y + 20
            width: parent.width - 40
            height: 48
            Rectangle {
                id: headIcon
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: 44; height: 44; radius: 14
                color: Brand.withOpacity(Brand.brandPink, 0.14)
                AppIcon { anchors.centerIn: parent; source: "assets/icons/magic_stick.svg"; size: 22; color: Brand.brandPink }
            }
            Column {
                anchors.left: headIcon.right; anchors.leftMargin: 12
                anchors.right: closeButton.left; anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                AppText {
                    width: parent.width; horizontalAlignment: Text.AlignLeft
                    text: root.chat.title; color: root.textColor
                    font.pixelSize: TextSize.subtitle; font.weight: Font.Bold; elide: Text.ElideRight
                }
                AppText {
                    objectName: "servicesChatCredits"
                    width: parent.width; horizontalAlignment: Text.AlignLeft
                    text: root.chat.credits; color: Brand.withOpacity(root.textColor, 0.6); font.pixelSize: TextSize.small
                    elide: Text.ElideRight
                }
            }
            GlassCircleButton {
                id: closeButton
                objectName: "servicesChatClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 40; height: 40
                iconAsset: "assets/icons/close.svg"
                onClicked: root.close(undefined)
            }
        }
        Rectangle {
            id: divider
            x: 0; y: head.y + head.height + 12
            width: parent.width; height: 1
            color: Brand.withOpacity(root.textColor, 0.08)
        }
        Column {
            objectName: "servicesChatEmpty"
            anchors.horizontalCenter: parent.horizontalCenter
            y: divider.y + (input.y - divider.y - height) / 2
            width: parent.width - 64
            spacing: 8
            visible: root.chat.messages.length === 0
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                source: "assets/icons/chat_round_dots.svg"; size: 64
                color: Brand.withOpacity(root.textColor, 0.25)
            }
            AppText {
                width: parent.width; horizontalAlignment: Text.AlignHCenter
                text: root.chat.empty.title; color: root.textColor; font.pixelSize: TextSize.subtitle; font.weight: Font.DemiBold
            }
            AppText {
                width: parent.width; horizontalAlignment: Text.AlignHCenter
                text: root.chat.empty.body; color: Brand.withOpacity(root.textColor, 0.6); font.pixelSize: TextSize.footnote
                wrapMode: Text.WordWrap
            }
        }
        ListView {
            id: list
            objectName: "servicesChatList"
            x: 16; y: divider.y + 13
            width: parent.width - 32
            height: input.y - y - 12
            clip: true
            spacing: 12
            cacheBuffer: 100000
            visible: root.chat.messages.length > 0
            model: root.chat.messages
            delegate: Item {
                id: message
                required property var modelData
                required property int index
                width: list.width
                height: bubble.height
                Rectangle {
                    id: bubble
                    // The user's on the end side, the assistant's on the start side, 48 px short.
                    anchors.right: message.modelData.user ? parent.right : undefined
                    anchors.left: message.modelData.user ? undefined : parent.left
                    width: Math.min(words.implicitWidth + 28, message.width - 48)
                    height: words.implicitHeight + 20
                    radius: 16
                    color: message.modelData.user ? Brand.brandPink
                         : (root.themeDark ? Brand.withOpacity("white", 0.08) : Brand.lightBubble)
                    AppText {
                        id: words
                        objectName: "servicesChatText" + message.index
                        x: 14; y: 10
                        width: Math.min(implicitWidth, message.width - 48 - 28)
                        horizontalAlignment: Text.AlignLeft
                        text: message.modelData.text
                        textFormat: Text.PlainText
                        color: message.modelData.user || root.themeDark ? "white" : "black"
                        font.pixelSize: TextSize.body
                        // A message is as many lines as it takes.
                        maximumLineCount: undefined
                        elide: Text.ElideNone
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
        Item {
            id: input
            x: 16
            y: parent.height - height - 20
            width: parent.width - 32
            height: 52
            Rectangle {
                anchors.left: parent.left
                anchors.right: send.left; anchors.rightMargin: 10
                height: parent.height
                radius: height / 2
                color: Brand.withOpacity(root.textColor, 0.06)
                TextField {
                    id: field
                    objectName: "servicesChatField"
                    anchors.fill: parent
                    anchors.leftMargin: 18; anchors.rightMargin: 18
                    background: null
                    color: root.textColor
                    placeholderText: root.chat.hint
                    placeholderTextColor: Brand.withOpacity(root.textColor, 0.45)
                    font.pixelSize: TextSize.callout
                    horizontalAlignment: TextInput.AlignLeft
                    verticalAlignment: TextInput.AlignVCenter
                    text: root.chat.draft
                    onTextEdited: root.chat.draft = text
                }
            }
            Rectangle {
                id: send
                objectName: "servicesChatSend"
                anchors.right: parent.right
                width: 52; height: 52; radius: 26
                color: Brand.brandPink
                AppIcon {
                    anchors.centerIn: parent
                    visible: !root.chat.sending
                    source: "assets/icons/send.svg"; size: 22; color: "white"
                    // The paper plane points the way the text runs.
                    transform: Scale { origin.x: 11; xScale: L10n.rtl ? -1 : 1 }
                }
                GlassSpinner { anchors.centerIn: parent; width: 20; height: 20; color: "white"; visible: root.chat.sending }
                InkWell { anchors.fill: parent; radius: 26; enabled: !root.chat.sending; onTapped: root.chat.send() }
            }
        }
    }
}
