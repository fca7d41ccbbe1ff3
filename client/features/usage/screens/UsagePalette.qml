pragma Singleton
import QtQuick
import BrelmX.Ui

// The colours with a meaning on the usage and credit screens, from the theme.
QtObject {
    readonly property color accent: Brand.navActive
    readonly property color brand: Brand.pinkInk
    readonly property color red: Brand.danger
    readonly property color neutral: Brand.dark ? "#90A4AE" : "#546E7A"
    readonly property color text: Brand.dark ? "white" : Brand.text
    readonly property color muted: Brand.withOpacity(text, 0.6)
    readonly property color faint: Brand.withOpacity(text, Brand.dark ? 0.06 : 0.05)
    // "success", "brand", "error" or "neutral".
    function tone(role) {
        if (role === "brand") return brand;
        if (role === "error") return red;
        if (role === "neutral") return neutral;
        return accent;
    }
}
