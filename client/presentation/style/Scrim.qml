import QtQuick
import BrelmX.Ui

// What a modal popup lays over the window beneath it: the glass sheets' shade.
Rectangle {
    color: Brand.scrim
}
