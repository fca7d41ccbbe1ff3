import QtQuick
import BrelmX.Ui

// A labelled one-field box with its icon in front; its outline turns pink while it has focus.
Rectangle {
    id: root
    property string label: ""
    property string hint: ""
    property string icon: ""
    property bool multiLine: false
    property alias text: input.text
    property alias input: input
    width: parent ? parent.width : 0
    height: multiLine ? 92 : 62
    radius: 14
    color: Brand.faint
    border.color: input.activeFocus ? Brand.brandPink : Brand.glassBorder
    border.width: input.activeFocus ? 1.5 : 1
    AppIcon { anchors.left: parent.left; anchors.leftMargin: 14; y: 22; size: 18; source: TintedIcon.path(root.icon); color: Brand.muted }
    AppText { anchors.left: parent.left; anchors.leftMargin: 44; y: 8; text: root.label; color: Brand.muted; font.pixelSize: TextSize.caption }
    TextEdit {
        id: input
        objectName: root.objectName + "Input"
        textFormat: TextEdit.PlainText
        anchors.left: parent.left
        anchors.leftMargin: 44
        y: 27
        width: parent.width - 58
        height: parent.height - 34
        color: Brand.ink
        font.pixelSize: TextSize.callout
        wrapMode: root.multiLine ? TextEdit.Wrap : TextEdit.NoWrap
        clip: true
        Keys.onReturnPressed: event => event.accepted = !root.multiLine
        AppText { width: parent.width; visible: input.text.length === 0; text: root.hint; color: Brand.withOpacity(Brand.ink, 0.35); font.pixelSize: TextSize.callout; elide: Text.ElideRight }
    }
}
