import QtQuick
import BrelmX.Ui

// One field of the wallet sheets: a leading icon, the input (or a two-line text area), the hint
// while empty, and an end slot for a mark, a suffix or a counter.
Rectangle {
    id: root
    property string iconAsset: ""
    property string hint: ""
    property bool multiLine: false
    property bool numeric: false
    property int maximumLength: 32767
    property color ink: Brand.text
    property color accent: Brand.lime
    default property alias end: endSlot.data
    readonly property string text: multiLine ? area.text : line.text
    readonly property bool focused: line.activeFocus || area.activeFocus
    signal edited(string text)
    // Replaces the text as if typed (the MAX button).
    function setText(value) {
        if (multiLine) area.text = value;
        else line.text = value;
        edited(value);
    }
    width: parent ? parent.width : 0
    height: multiLine ? 72 : 52
    radius: 14
    color: Brand.withOpacity(ink, 10 / 255)
    border.width: 1
    border.color: focused ? Brand.withOpacity(accent, 0.6) : Brand.glassBorder

    AppIcon {
        id: icon
        visible: root.iconAsset !== ""
        anchors.left: parent.left
        anchors.leftMargin: 14
        y: root.multiLine ? 14 : (root.height - height) / 2
        size: 20
        source: root.iconAsset
        color: Brand.text2
    }
    Item {
        id: input
        anchors.left: icon.visible ? icon.right : parent.left
        anchors.leftMargin: icon.visible ? 10 : 14
        anchors.right: endSlot.left
        anchors.rightMargin: 8
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        TextInput {
            id: line
            objectName: root.objectName + "Input"
            visible: !root.multiLine
            anchors.fill: parent
            verticalAlignment: TextInput.AlignVCenter
            horizontalAlignment: LayoutMirroring.enabled ? TextInput.AlignRight : TextInput.AlignLeft
            color: root.ink
            font.family: Brand.fontSans
            font.pixelSize: TextSize.callout
            clip: true
            maximumLength: root.maximumLength
            inputMethodHints: root.numeric ? Qt.ImhFormattedNumbersOnly : Qt.ImhNoPredictiveText
            validator: root.numeric ? numberRule : null
            onTextEdited: root.edited(text)
        }
        TextEdit {
            id: area
            objectName: root.objectName + "Area"
            textFormat: TextEdit.PlainText
            visible: root.multiLine
            anchors.fill: parent
            anchors.topMargin: 14
            anchors.bottomMargin: 8
            color: root.ink
            font.family: Brand.fontSans
            font.pixelSize: TextSize.callout
            wrapMode: TextEdit.Wrap
            clip: true
            onTextChanged: {
                if (length > root.maximumLength) remove(root.maximumLength, length);
                root.edited(text);
            }
        }
        AppText {
            anchors.left: parent.left
            anchors.right: parent.right
            y: root.multiLine ? 14 : (parent.height - height) / 2
            visible: root.text.length === 0
            text: root.hint
            color: Brand.withOpacity(root.ink, 0.4)
            font.pixelSize: TextSize.callout
            elide: Text.ElideRight
        }
    }
    Row {
        id: endSlot
        anchors.right: parent.right
        anchors.rightMargin: 14
        y: root.multiLine ? root.height - height - 8 : (root.height - height) / 2
        spacing: 6
    }
    RegularExpressionValidator { id: numberRule; regularExpression: /[0-9]*\.?[0-9]*/ }
}
