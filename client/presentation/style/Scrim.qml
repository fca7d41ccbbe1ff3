import QtQuick

// What a modal popup lays over the window beneath it: the glass sheets' shade.
Rectangle {
    color: Qt.rgba(0, 0, 0, 0.45)
}
