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
    color: ProfilePalette.sectionHeader
    font.pixelSize: 11
    font.weight: Font.Bold
    font.letterSpacing: Brand.trackText(title, 1.2)
}
