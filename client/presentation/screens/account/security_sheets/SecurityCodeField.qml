import QtQuick
import QtQuick.Controls
import BrelmX.Ui
import BrelmX.L10n

// The six-digit code field of the two-factor sheets: centred bold digits, filtered by the
// controller, which `value` shows back.
TextField {
    id: root
    property string value: ""
    property color textColor: Brand.text
    signal edited(string text)
    height: 64
    horizontalAlignment: TextInput.AlignHCenter
    placeholderText: L10n.sixDigitCodeHint
    placeholderTextColor: Brand.withOpacity(textColor, 0.25)
    color: textColor
    font.family: Brand.fontMono
    font.pixelSize: 32
    font.bold: true
    font.letterSpacing: Brand.trackText(text, 8)
    inputMethodHints: Qt.ImhDigitsOnly
    onValueChanged: if (text !== value) text = value
    onTextEdited: {
        root.edited(text);
        if (text !== value) text = value;
    }
    background: Rectangle { radius: 14; color: Brand.withOpacity(root.textColor, 0.06) }
}
