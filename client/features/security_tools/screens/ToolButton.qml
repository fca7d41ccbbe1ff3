import QtQuick
import BrelmX.Ui

// The tools' compact filled button: a pill in the accent colour.
Rectangle {
    id: root
    property string label: ""
    signal clicked()
    implicitWidth: text.implicitWidth + 32
    implicitHeight: 38
    radius: height / 2
    color: mouse.pressed ? Brand.limePressed : Brand.lime
    AppText {
        id: text
        anchors.centerIn: parent
        text: root.label
        font.pixelSize: TextSize.footnote
        font.weight: Font.Bold
        color: Brand.onLime
    }
    MouseArea { id: mouse; anchors.fill: parent; onClicked: root.clicked() }
}
