import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Security

// One message of the chat: the user's at the end in lime, the assistant's at the start, its
// border telling the verdict.
Item {
    id: root
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    required property scamGuardMessage message
    readonly property bool mine: message.fromUser
    height: bubble.height
    Rectangle {
        id: bubble
        anchors.right: root.mine ? parent.right : undefined
        anchors.left: root.mine ? undefined : parent.left
        width: Math.min(root.width * 0.82, Math.max(body.implicitWidth, time.implicitWidth) + 28)
        height: body.height + time.height + 28
        radius: 16
        color: root.mine ? Brand.navActive : Brand.recessed
        border.color: root.message.tone === "scam" ? Brand.withOpacity(Brand.danger, 0.5)
                    : (root.message.tone === "safe" ? Brand.withOpacity(Brand.navActive, 0.5) : Brand.withOpacity(Brand.ink, 0.1))
        SafeStyledText {
            id: body
            x: 14; y: 12
            width: bubble.width - 28
            spans: root.message.spans
            font.pixelSize: TextSize.body
            font.family: Brand.fontSans
            color: root.mine ? Brand.inkOnBright : Brand.ink
        }
        AppText {
            id: time
            anchors.top: body.bottom
            anchors.topMargin: 4
            x: 14
            text: root.message.time
            color: root.mine ? Brand.withOpacity(Brand.inkOnBright, 0.55) : Brand.muted
            font.pixelSize: TextSize.tiny
        }
    }
}
