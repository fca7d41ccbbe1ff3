import QtQuick
import QtQuick.Controls
import BrelmX.Ui

// One text with an optional hover tooltip (the style's glass one), shown above it after 500 ms.
// It draws in a brand text style of the script in force, at its font.pixelSize: the family,
// weight, letter spacing and line height of the style (Arabic and Persian take their taller
// lines). Letter spacing is the Latin brand look only: it is dropped for Arabic-script text
// (Persian, Arabic, Urdu), whose joined letters it would pull apart.
Text {
    id: root
    property bool tooltip: true
    property string tooltipMessage: ""
    // "heading", "h2", "title", "body", "label" or "mono"; empty: the plain interface text.
    property string textStyle: ""
    // Letter spacing asked for on top of the style's own.
    property real tracking: 0
    readonly property bool tooltipShown: tip.visible
    readonly property real styleSize: font.pixelSize > 0 ? font.pixelSize : 14
    // Reads the script too, so the style follows a change of language.
    readonly property var brandStyle: (Brand.script, Brand.textStyle(textStyle, styleSize))

    // Text is drawn as the characters it is: names, titles and messages come from the backend,
    // other users and the LAN, and as markup an <img> in them would be fetched. A caller that
    // puts its own markup round catalogue strings asks for Text.StyledText itself.
    textFormat: Text.PlainText
    maximumLineCount: 1
    // The leading edge, which a right-to-left layout mirrors, whatever the text's own direction.
    horizontalAlignment: Text.AlignLeft
    elide: Text.ElideRight
    wrapMode: maximumLineCount > 1 ? Text.WordWrap : Text.NoWrap
    color: Brand.text
    font.family: brandStyle.family
    font.weight: brandStyle.weight
    font.letterSpacing: Brand.trackText(text, brandStyle.letterSpacing + tracking)
    lineHeight: brandStyle.lineHeight

    HoverHandler { id: hover; enabled: root.tooltip }

    ToolTip {
        id: tip
        objectName: root.objectName + "Tooltip"
        // Gone with the text's input: a sheet over the page (which disables what it covers) or a
        // page left takes its tips along, though no pointer ever left the text.
        visible: root.tooltip && hover.hovered && root.visible && root.enabled
        delay: 500
        y: -height - 4
        text: root.tooltipMessage.length > 0 ? root.tooltipMessage : root.text
        // The tip repeats the label's text, so it reads it as the label does: a plain label's
        // tip must not turn server text into markup (an <img> in it would be fetched).
        textFormat: root.textFormat // qmllint disable
    }
}
