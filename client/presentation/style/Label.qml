import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// A text in the theme font and the primary text colour, drawn as the characters it is.
T.Label {
    textFormat: Text.PlainText
    color: enabled ? Brand.theme.bodyText : Brand.theme.text3
    linkColor: Brand.theme.tabIndicator
    font.family: Brand.theme.fontFamily
}
