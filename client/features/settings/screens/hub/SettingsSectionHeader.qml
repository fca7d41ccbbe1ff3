import QtQuick
import BrelmX.Ui

// A section's heading over its card: upper case, letter-spaced, indented at the start edge.
AppText {
    property string label: ""
    leftPadding: 4
    text: label.toUpperCase()
    color: Brand.dark ? Qt.rgba(1, 1, 1, 100 / 255) : Brand.text2
    font.pixelSize: 13
    font.weight: Font.DemiBold
    font.letterSpacing: Brand.track(1)
}
