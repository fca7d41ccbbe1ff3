import QtQuick
import BrelmX.Ui

// The caption above a group of modes: upper case, tracked in Latin scripts only.
Text {
    textFormat: Text.PlainText
    property string caption: ""
    property color tone: Brand.text
    width: parent ? parent.width : implicitWidth
    text: caption.toUpperCase()
    color: Brand.withOpacity(tone, 110 / 255)
    font.family: Brand.fontSans
    font.pixelSize: 11
    font.weight: Font.Bold
    font.letterSpacing: Brand.trackText(text, 0.9)
    horizontalAlignment: Text.AlignLeft
    topPadding: 14
    bottomPadding: 6
}
