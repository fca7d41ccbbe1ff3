import QtQuick
import BrelmX.Ui

// The button of the glass dialogs: a filled accent button or a quiet glass one.
Rectangle {
    id: root
    property string label
    property bool primary: false
    property color accent: Brand.lime
    signal clicked()

    implicitHeight: text.implicitHeight + 32
    radius: 14
    color: primary ? accent : Brand.glassFill
    border.width: primary ? 0 : 1
    border.color: Brand.glassBorder
    Text {
        id: text
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 24)
        text: root.label
        color: root.primary ? Brand.contentOn(root.accent) : Brand.text2
        font.family: Brand.fontSans
        font.pixelSize: 16
        font.weight: Brand.weight(600)
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        horizontalAlignment: Text.AlignHCenter
    }
    TapHandler { onTapped: root.clicked() }
}
