import QtQuick
import BrelmX.Ui

// A labelled single-line filled field.
Column {
    id: root
    property string label: ""
    property string hint: ""
    property alias text: input.text
    signal accepted()
    spacing: 6
    AppText { text: root.label; font.pixelSize: TextSize.small; color: Brand.text3 }
    Rectangle {
        width: root.width
        height: 40
        radius: 10
        color: Brand.faint
        border.color: input.activeFocus ? Brand.navActive : Brand.border
        TextInput {
            id: input
            objectName: root.objectName + "Input"
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            verticalAlignment: TextInput.AlignVCenter
            color: Brand.text
            font.pixelSize: TextSize.body
            font.family: Brand.fontSans
            clip: true
            onAccepted: root.accepted()
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                visible: input.text.length === 0
                text: root.hint
                font.pixelSize: TextSize.body
                color: Brand.text3
            }
        }
    }
}
