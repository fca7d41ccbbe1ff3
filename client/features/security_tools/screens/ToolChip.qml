import QtQuick
import BrelmX.Ui

// A small choice chip: tinted and framed in the accent colour while chosen.
Rectangle {
    id: root
    property string label: ""
    property bool chosen: false
    property color tone: ToolPalette.accent
    signal tapped()
    implicitWidth: text.implicitWidth + 24
    implicitHeight: 32
    radius: 16
    color: chosen ? Brand.withOpacity(tone, 0.15) : "transparent"
    border.color: chosen ? tone : Brand.border
    border.width: 1
    AppText {
        id: text
        anchors.centerIn: parent
        text: root.label
        font.pixelSize: 12
        font.weight: root.chosen ? Font.Bold : Font.Normal
        color: root.chosen ? root.tone : ToolPalette.muted
    }
    MouseArea { anchors.fill: parent; onClicked: root.tapped() }
}
