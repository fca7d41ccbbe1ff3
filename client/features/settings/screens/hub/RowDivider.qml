import QtQuick
import BrelmX.Ui

// The hairline between the rows of a settings card.
Rectangle {
    x: 16
    width: parent ? parent.width - 32 : 0
    height: 1
    color: Brand.dark ? Qt.rgba(1, 1, 1, 15 / 255) : Qt.rgba(0, 0, 0, 10 / 255)
}
