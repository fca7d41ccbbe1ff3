pragma Singleton
import QtQuick
import BrelmX.Ui

// The colours with a meaning on the security screens, from the theme; magenta is the same in both.
QtObject {
    readonly property color accent: Brand.navActive
    readonly property color pink: Brand.pinkInk
    readonly property color danger: Brand.danger
    readonly property color magenta: "#FF3DA6"
    readonly property color text: Brand.dark ? "white" : Brand.text
    readonly property color muted: Brand.withOpacity(text, 0.55)
    readonly property color faint: Brand.withOpacity(text, Brand.dark ? 0.06 : 0.05)
    function role(name) {
        if (name === "pink") return pink;
        if (name === "danger") return danger;
        if (name === "magenta") return magenta;
        if (name === "muted") return muted;
        return accent;
    }
    function icon(name) { return "assets/icons/" + name + ".svg"; }
}
