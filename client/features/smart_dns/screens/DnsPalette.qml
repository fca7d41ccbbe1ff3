pragma Singleton
import QtQuick
import BrelmX.Ui

// The colours with a meaning on the Smart DNS screen, dark and light.
QtObject {
    readonly property color accent: Brand.dark ? "#C6FF3D" : "#5C8A00"
    readonly property color pink: Brand.dark ? "#FF6CC0" : "#D81B86"
    readonly property color red: Brand.dark ? "#FF5C6C" : "#E0354A"
    readonly property color text: Brand.dark ? "white" : "#0B0B0E"
    readonly property color muted: Brand.withOpacity(text, 0.55)
    readonly property color faint: Brand.withOpacity(text, Brand.dark ? 0.06 : 0.05)
    function role(name) { return name === "pink" ? pink : (name === "red" ? red : accent); }
}
