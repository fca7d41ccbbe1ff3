import QtQuick
import BrelmX.Ui

// The bar at the top of a bottom sheet that shows it can be dragged: 34 × 5 with round ends,
// centred, in the sheet's text colour at alpha 50. A sheet that draws its own size or colour
// sets width, height or color.
Rectangle {
    property color textColor: Brand.text
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    width: 34
    height: 5
    radius: height / 2
    color: Brand.withOpacity(textColor, 50 / 255)
}
