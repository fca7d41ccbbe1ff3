import QtQuick
import BrelmX.Ui

// The button of the glass dialogs: a filled accent button or a quiet glass one, with an ink
// ripple beneath its fill.
Item {
    id: root
    property string label
    property bool primary: false
    property color accent: Brand.lime
    readonly property alias ink: well
    signal clicked()

    implicitHeight: text.implicitHeight + 32

    InkWell {
        id: well
        objectName: root.objectName + "Ink"
        anchors.fill: parent
        radius: 14
        onTapped: root.clicked()
    }
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: root.primary ? root.accent : Brand.glassFill
        border.width: root.primary ? 0 : 1
        border.color: Brand.glassBorder
        Behavior on color { ColorAnimation { duration: 200 } }
    }
    Text {
        id: text
        textFormat: Text.PlainText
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
}
