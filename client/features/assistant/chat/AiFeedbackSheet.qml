pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Support

// What went wrong with a reply: one category at most and optional details. Submit closes it
// with {text, category} (empty for none); Cancel and any other dismissal with nothing.
GlassSheet {
    id: root
    objectName: "aiFeedbackSheet"
    property string category: ""
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    readonly property var categories: [
        { key: "incorrect", label: L10n.feedbackIncorrect, icon: "assets/icons/close_circle.svg" },
        { key: "not_helpful", label: L10n.feedbackNotHelpful, icon: "assets/icons/dislike.svg" },
        { key: "too_slow", label: L10n.feedbackTooSlow, icon: "assets/icons/clock.svg" },
        { key: "confusing", label: L10n.feedbackConfusing, icon: "assets/icons/help.svg" },
        { key: "other", label: L10n.feedbackOther, icon: "assets/icons/chat_round_dots.svg" }
    ]

    Column {
        x: 24
        width: root.width - 48
        spacing: 0
        Item { width: 1; height: 12 }
        SheetGrabHandle { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 4; color: Brand.withOpacity(root.textColor, 0.2) }
        Item { width: 1; height: 20 }
        Row {
            spacing: 12
            Rectangle {
                width: 44; height: 44; radius: 14
                color: Brand.withOpacity(Brand.brandPink, 0.14)
                AppIcon { anchors.centerIn: parent; source: "assets/icons/chat_round_dots.svg"; size: 22; color: Brand.brandPink }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                PlainLabel { text: L10n.whatWentWrong; color: root.textColor; font.pixelSize: TextSize.sheetTitle; font.weight: Font.Bold }
                PlainLabel { text: L10n.helpUsImproveLumvo; color: Brand.withOpacity(root.textColor, 0.6); font.pixelSize: TextSize.footnote }
            }
        }
        Item { width: 1; height: 18 }
        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: root.categories
                delegate: Rectangle {
                    id: chip
                    required property var modelData
                    readonly property bool chosen: root.category === modelData.key
                    objectName: "aiFeedbackCategory_" + modelData.key
                    width: chipRow.implicitWidth + 24; height: 36; radius: 18
                    color: chosen ? Brand.withOpacity(Brand.brandPink, 0.2) : Brand.glassFill
                    border.color: chosen ? Brand.brandPink : Brand.glassBorder
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 6
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; source: chip.modelData.icon; size: 15; color: chip.chosen ? Brand.brandPink : Brand.text2 }
                        PlainLabel { anchors.verticalCenter: parent.verticalCenter; text: chip.modelData.label; color: root.textColor; font.pixelSize: TextSize.footnote }
                    }
                    MouseArea { anchors.fill: parent; onClicked: root.category = chip.modelData.key }
                }
            }
        }
        Item { width: 1; height: 16 }
        Rectangle {
            width: parent.width
            height: 64
            radius: 14
            color: Brand.glassFill
            border.color: details.activeFocus ? Brand.brandPink : Brand.glassBorder
            TextEdit {
                id: details
                objectName: "aiFeedbackDetails"
                anchors.fill: parent
                anchors.margins: 12
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                color: root.textColor
                font.family: Brand.fontSans
                font.pixelSize: TextSize.body
                PlainLabel { anchors.fill: parent; visible: details.text.length === 0; text: L10n.additionalDetails; color: Brand.withOpacity(root.textColor, 0.4); font.pixelSize: TextSize.body }
            }
        }
        Item { width: 1; height: 18 }
        Row {
            width: parent.width
            spacing: 12
            GlassOutlineButton { objectName: "aiFeedbackCancel"; width: (parent.width - 12) / 2; label: L10n.cancel; tint: Brand.text2; onClicked: root.close(undefined) }
            BrandButton { objectName: "aiFeedbackSubmit"; width: (parent.width - 12) / 2; label: L10n.submit; onClicked: root.close({ text: details.text, category: root.category }) }
        }
        Item { width: 1; height: 24 }
    }
}
