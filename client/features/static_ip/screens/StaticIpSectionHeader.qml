import QtQuick
import BrelmX.Ui

// A section's title, upper-cased, small and muted, at the start edge.
AppText {
    property string title: ""
    text: title.toUpperCase()
    color: Brand.muted
    font.pixelSize: TextSize.small
    font.weight: Font.DemiBold
    font.letterSpacing: Brand.trackText(text, 1)
    horizontalAlignment: Text.AlignLeft
}
