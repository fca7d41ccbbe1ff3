pragma Singleton
import QtQuick
import BrelmX.Ui

// The colours with a meaning on the mesh screens, from the theme: lime for online, live and
// earned, pink for the brand accent and pending amounts, red for failures, grey for inactive.
QtObject {
    readonly property color lime: Brand.navActive
    readonly property color pink: Brand.pinkInk
    readonly property color brandPink: Brand.brandPink
    readonly property color red: Brand.danger
    readonly property color text: Brand.dark ? "white" : "#0B0B0E"
    readonly property color muted: Brand.withOpacity(text, 0.55)
    readonly property color grey: Brand.withOpacity(text, 0.4)
    readonly property color faint: Brand.withOpacity(text, Brand.dark ? 0.06 : 0.05)
    readonly property color line: Brand.withOpacity(text, 0.1)
    function role(name) {
        return name === "pink" ? pink : name === "red" ? red : name === "grey" ? grey : lime;
    }
    function icon(name) { return name ? "assets/icons/" + name + ".svg" : ""; }
}
