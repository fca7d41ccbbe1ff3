import QtQuick
import BrelmX.Ui

// A label at the start and its value at the end, coloured by the value's role, with a divider
// above every row but the first.
Item {
    id: row
    required property var modelData
    required property int index
    width: parent ? parent.width : 0
    implicitHeight: 46
    Rectangle {
        visible: row.index > 0
        width: row.width
        height: 1
        color: Brand.hairline
    }
    AppText {
        id: label
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, row.width * 0.45)
        horizontalAlignment: Text.AlignLeft
        text: row.modelData.label
        color: Brand.muted
        font.pixelSize: TextSize.body
        elide: Text.ElideRight
    }
    AppText {
        anchors.right: parent.right
        anchors.left: label.right
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: row.modelData.value
        color: Brand.tone(Brand.dark, row.modelData.role === "accent" ? "pink" : row.modelData.role, Brand.ink)
        font.pixelSize: TextSize.body
        font.weight: Font.DemiBold
        elide: Text.ElideRight
    }
}
