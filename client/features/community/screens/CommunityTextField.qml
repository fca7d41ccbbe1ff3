pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui

// A one-line outlined field with a hint, an optional error under it and an optional character
// limit with its counter.
Column {
    id: root
    property alias text: field.text
    property alias input: field
    property string hint: ""
    property string error: ""
    property int limit: 0
    signal edited(string text)
    signal accepted()
    spacing: 4
    Rectangle {
        width: root.width
        height: 48
        radius: 12
        color: Brand.glassFill
        border.width: 1
        border.color: root.error.length > 0 ? Brand.danger : field.activeFocus ? Brand.brandPink : Brand.glassBorder
        TextInput {
            id: field
            objectName: root.objectName + "Input"
            x: 14
            width: parent.width - 28
            anchors.verticalCenter: parent.verticalCenter
            color: Brand.text
            font.pixelSize: TextSize.callout
            clip: true
            maximumLength: root.limit > 0 ? root.limit : 32767
            cursorDelegate: Rectangle { width: 2; color: Brand.brandPink; visible: field.cursorVisible }
            onTextEdited: root.edited(text)
            onAccepted: root.accepted()
            AppText { anchors.fill: parent; verticalAlignment: Text.AlignVCenter; visible: field.text.length === 0; text: root.hint; color: Brand.text3; font.pixelSize: TextSize.callout; elide: Text.ElideRight }
        }
    }
    Item {
        width: root.width
        height: 16
        visible: root.error.length > 0 || root.limit > 0
        AppText { objectName: root.objectName + "Error"; text: root.error; color: Brand.danger; font.pixelSize: TextSize.small }
        AppText { anchors.right: parent.right; visible: root.limit > 0; text: field.text.length + "/" + root.limit; color: Brand.text2; font.pixelSize: TextSize.small }
    }
}
