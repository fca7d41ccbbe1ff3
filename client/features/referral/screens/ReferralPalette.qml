pragma Singleton
import QtQuick
import BrelmX.Ui

// The referral screens' colours by role, from the theme: a role's fill tints badges and
// borders, its ink draws text and icons on such a tint in the shade that reads on the present
// brightness.
QtObject {
    readonly property color text: Brand.dark ? "white" : "#0B0B0E"
    readonly property color muted: Brand.withOpacity(text, 0.6)
    readonly property color faint: Brand.withOpacity(text, 0.4)
    readonly property color accent: Brand.navActive
    readonly property color pink: Brand.brandPink
    readonly property color grey: Brand.dark ? "#8E8E93" : "#6C6C70"
    readonly property color silver: Brand.dark ? "#C7CBD1" : "#8A9099"
    readonly property color nearBlack: "#0B0B0E"
    function fill(role) {
        if (role === "lime") return Brand.lime;
        if (role === "pink") return Brand.brandPink;
        if (role === "red") return Brand.danger;
        if (role === "silver") return silver;
        return grey;
    }
    function ink(role) {
        if (role === "lime") return Brand.navActive;
        if (role === "pink") return Brand.pinkInk;
        if (role === "red") return Brand.dark ? "#FF8A80" : "#C62828";
        if (role === "silver") return silver;
        return grey;
    }
}
