pragma Singleton
import QtQuick
import BrelmX.Ui

// The colours with a meaning in the security tools, from the theme.
QtObject {
    readonly property color accent: Brand.navActive
    readonly property color danger: Brand.danger
    readonly property color pink: Brand.pinkInk
    readonly property color primary: Brand.brandPink
    readonly property color text: Brand.text
    readonly property color muted: Brand.text3
    readonly property color faint: Brand.withOpacity(Brand.text, Brand.dark ? 0.06 : 0.05)
    // A tone named by a controller: "danger", "pink", anything else the accent (success).
    function tone(name) { return name === "danger" ? danger : name === "pink" ? pink : accent; }
    function actionColour(action) { return action === "allow" ? accent : danger; }
    // A finding's risk: high in danger, medium in pink, anything else in the accent.
    function riskColour(level) { return level === "high" ? danger : level === "medium" ? pink : accent; }
}
