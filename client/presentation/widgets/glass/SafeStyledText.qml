import QtQuick
import BrelmX.Ui

// The one text that draws outside text with marks: `spans` is a list of {style, text}, style
// "bold", "italic", "code", "break" (a line break) or anything else for plain. Each span's text
// is escaped here and only the tags of its mark go round it, so nothing the text holds becomes
// markup, a link or a picture.
Text {
    id: root
    property var spans: []
    property color boldColor: color
    property color codeColor: color

    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
    }
    function marked(span) {
        const t = escaped(span.text === undefined ? "" : span.text);
        return span.style === "bold" ? "<b><font color=\"" + root.boldColor + "\">" + t + "</font></b>"
             : span.style === "italic" ? "<i>" + t + "</i>"
             : span.style === "code" ? "<font color=\"" + root.codeColor + "\">" + t + "</font>"
             : span.style === "break" ? "<br>"
             : t;
    }

    textFormat: Text.StyledText
    wrapMode: Text.Wrap
    text: (spans || []).map(marked).join("")
}
