import QtQuick
import BrelmX.Ui

// The hairline between the rows of a settings card.
Rectangle {
    x: 16
    width: parent ? parent.width - 32 : 0
    height: 1
    color: Brand.dark ? Brand.dividerOnDark : Brand.dividerOnLight
}
