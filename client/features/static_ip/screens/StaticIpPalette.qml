pragma Singleton
import QtQuick
import BrelmX.Ui

// The colours with a meaning on the static-IP screens, from the theme.
QtObject {
    readonly property color accent: Brand.navActive
    readonly property color brand: Brand.pinkInk
    readonly property color red: Brand.danger
    readonly property color text: Brand.dark ? "white" : Brand.text
    readonly property color muted: Brand.withOpacity(text, 0.55)
    readonly property color faint: Brand.withOpacity(text, Brand.dark ? 0.06 : 0.05)
    function role(name) {
        if (name === "brand") return brand;
        if (name === "error") return red;
        if (name === "muted") return muted;
        return accent;
    }
}
