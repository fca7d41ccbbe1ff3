import QtQuick
import BrelmX.Ui

// A section's heading over its card: upper case, letter-spaced, indented at the start edge.
AppText {
    property string label: ""
    // The whole width, so that the start edge a right-to-left layout mirrors is the card's.
    width: parent ? parent.width : implicitWidth
    leftPadding: 4
    rightPadding: 4
    text: label.toUpperCase()
    color: Brand.dark ? Brand.labelOnDark : Brand.text2
    font.pixelSize: TextSize.footnote
    font.weight: Font.DemiBold
    font.letterSpacing: Brand.track(1)
}
