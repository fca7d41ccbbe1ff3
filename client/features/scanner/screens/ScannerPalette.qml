pragma Singleton
import QtQuick
import BrelmX.Ui

// The colours with a meaning on the scanner's screens, from the theme.
QtObject {
    readonly property color accent: Brand.navActive
    readonly property color warning: Brand.pinkInk
    readonly property color danger: Brand.danger
    readonly property color grey: Brand.withOpacity(text, 0.45)
    readonly property color text: Brand.dark ? "white" : Brand.text
    readonly property color muted: Brand.withOpacity(text, 0.55)
    readonly property color faint: Brand.withOpacity(text, Brand.dark ? 0.06 : 0.05)
    function role(name) {
        if (name === "warning") return warning;
        if (name === "danger" || name === "red") return danger;
        if (name === "grey") return grey;
        if (name === "lime") return Brand.lime;
        if (name === "pink") return Brand.brandPink;
        return accent;
    }
}
