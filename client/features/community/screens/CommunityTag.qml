import QtQuick
import BrelmX.Ui

// One tag of a question, as its author wrote it: a faint box no wider than `maximumWidth` (the
// flow it sits in), its text cut short with an ellipsis when it would be.
Rectangle {
    id: root
    property string text: ""
    property real maximumWidth: parent ? parent.width : 0
    property int pixelSize: TextSize.caption
    width: Math.min(label.implicitWidth + 14, maximumWidth)
    height: 22
    radius: 11
    color: Brand.withOpacity(Brand.text2, 0.14)
    AppText {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 14)
        text: root.text
        font.pixelSize: root.pixelSize
        color: Brand.text2
    }
}
