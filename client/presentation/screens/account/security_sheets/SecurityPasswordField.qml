import QtQuick
import QtQuick.Controls
import BrelmX.Ui
import BrelmX.L10n

// One field of the change-password sheet: a label over a filled, borderless input whose text
// stays hidden unless its eye was tapped, and the field's message under it.
Column {
    id: root
    property string label: ""
    property string hint: ""
    property string value: ""
    property string error: ""
    property bool shown: false
    property color textColor: Brand.text
    property alias input: edit
    signal edited(string text)
    signal eyeTapped()
    spacing: 8
    onValueChanged: if (edit.text !== value) edit.text = value
    AppText { text: root.label; color: root.textColor; font.pixelSize: 14; font.weight: Font.DemiBold }
    TextField {
        id: edit
        objectName: root.objectName + "Input"
        width: root.width
        height: 52
        leftPadding: L10n.rtl ? 48 : 16
        rightPadding: L10n.rtl ? 16 : 48
        placeholderText: root.hint
        placeholderTextColor: Brand.withOpacity(root.textColor, 0.4)
        color: root.textColor
        font.family: Brand.fontSans
        font.pixelSize: 16
        echoMode: root.shown ? TextInput.Normal : TextInput.Password
        horizontalAlignment: L10n.rtl ? TextInput.AlignRight : TextInput.AlignLeft
        onTextEdited: root.edited(text)
        background: Rectangle { radius: 14; color: Brand.withOpacity(root.textColor, 0.06) }
        AppIcon {
            objectName: root.objectName + "Eye"
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            source: root.shown ? "assets/icons/eye_closed.svg" : "assets/icons/eye.svg"
            size: 22
            color: Brand.withOpacity(root.textColor, 0.5)
            TapHandler { onTapped: root.eyeTapped() }
        }
    }
    AppText {
        objectName: root.objectName + "Error"
        visible: root.error.length > 0
        width: root.width
        maximumLineCount: 3
        text: root.error
        color: Brand.danger
        font.pixelSize: 12
    }
}
