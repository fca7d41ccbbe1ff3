import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// "Was this article helpful?" with Yes and No, then the answered form; after a No a way to
// the assistant chat.
GlassCard {
    id: root
    property string answer: ""
    property color ink: Brand.navActive
    signal answered(bool helpful)
    signal contact()
    width: parent ? parent.width : 0
    height: body.implicitHeight + 32
    padding: 16
    Column {
        id: body
        width: parent.width
        spacing: 12
        PlainLabel { text: L10n.wasThisArticleHelpful; font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold }
        Row {
            visible: root.answer.length === 0
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16
            GlassOutlineButton { objectName: "feedbackYes"; label: L10n.yes; tint: Brand.navActive; onClicked: root.answered(true) }
            GlassOutlineButton { objectName: "feedbackNo"; label: L10n.no; tint: Brand.pinkInk; onClicked: root.answered(false) }
        }
        PlainLabel {
            objectName: "feedbackThanks"
            visible: root.answer.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.answer === "yes" ? L10n.gladWeCouldHelp : L10n.thanksFeedback
            color: Brand.text2
            font.pixelSize: TextSize.body
        }
        GlassOutlineButton {
            visible: root.answer === "no"
            anchors.horizontalCenter: parent.horizontalCenter
            label: L10n.contactSupport
            tint: root.ink
            onClicked: root.contact()
        }
    }
}
