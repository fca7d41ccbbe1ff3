import QtQuick
import BrelmX.Ui

// A small rounded label: a tag, a severity, a kind.
Rectangle {
    id: root
    property string text: ""
    property color tone: Brand.muted
    property bool strong: false
    property bool mono: false
    width: label.implicitWidth + 16
    height: 22
    radius: 11
    color: Brand.withOpacity(root.tone, root.strong ? 0.2 : 0.12)
    AppText {
        id: label
        anchors.centerIn: parent
        text: root.text
        color: root.tone
        font.pixelSize: 11
        font.weight: root.strong ? Font.Bold : Font.Medium
        font.family: root.mono ? Brand.fontMono : Brand.fontSans
    }
}
