pragma Singleton
import QtQuick
import BrelmX.Ui

// The colours with a meaning on the wallet's surfaces, from the theme.
QtObject {
    readonly property color text: Brand.dark ? "white" : Brand.text
    readonly property color muted: Brand.withOpacity(text, 0.6)
    readonly property color faint: Brand.withOpacity(text, Brand.dark ? 0.08 : 0.06)
    readonly property color accent: Brand.navActive
    readonly property color positive: Brand.dark ? Brand.lime : "#3F7A00"
    readonly property color warning: Brand.pinkInk
    readonly property color danger: Brand.danger
}
