import QtQuick
import BrelmX.Ui

// A section's name above its card: upper case, small, bold, spaced in Latin scripts.
AppText {
    required property string title
    width: parent ? parent.width : 0
    leftPadding: 4
    rightPadding: 4
    horizontalAlignment: Text.AlignLeft
    text: title.toUpperCase()
    color: Brand.dark ? Brand.withOpacity("white", 0.47) : Brand.text3
    font.pixelSize: TextSize.caption
    font.weight: Font.Bold
    font.letterSpacing: Brand.trackText(title, 1.2)
}
