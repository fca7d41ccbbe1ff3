pragma Singleton
import QtQuick
import BrelmX.Ui

// The colours with a meaning on the profile screen, from the theme.
QtObject {
    readonly property color accent: Brand.navActive
    readonly property color pink: Brand.pinkInk
    readonly property color red: Brand.danger
    readonly property color text: Brand.dark ? "white" : Brand.text
    readonly property color muted: Brand.withOpacity(text, 0.55)
    readonly property color faint: Brand.withOpacity(text, Brand.dark ? 0.06 : 0.05)
    readonly property color divider: Brand.withOpacity(Brand.dark ? "white" : "black", 0.04)
    readonly property color sectionHeader: Brand.dark ? Brand.withOpacity("white", 0.47) : Brand.text3
    // A row's colour by its role name.
    function named(name) {
        if (name === "pink") return pink;
        if (name === "red") return red;
        if (name === "slate") return "#607D8B";
        if (name === "neutral") return muted;
        return accent;
    }
    // The statistics screen's meaning colours: success, danger, accent, muted, or the text.
    function stat(role) {
        if (role === "success") return Brand.navActive;
        if (role === "danger") return Brand.danger;
        if (role === "accent") return Brand.pinkInk;
        if (role === "muted") return muted;
        return text;
    }
    // The security states' colours.
    function security(state) {
        if (state === "secure") return accent;
        return state === "warning" ? pink : red;
    }
    // The membership tiers' colours.
    function tier(name) {
        if (name === "diamond") return Brand.dark ? Brand.lime : Brand.navActive;
        if (name === "platinum") return Brand.withOpacity(text, 0.85);
        if (name === "silver") return Brand.withOpacity(text, 0.7);
        return pink;
    }
}
