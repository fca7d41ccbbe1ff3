import QtQuick

// An empty box of the given height.
Item {
    property real gap: 16
    width: 1
    height: gap
}
