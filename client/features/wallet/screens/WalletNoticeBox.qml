pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui

// A tinted box in the wallet's sheets: an icon with a text or a bold heading, then bullet lines.
Rectangle {
    id: root
    property color tint: Brand.danger
    property string icon: ""
    property string text: ""
    property bool boldText: false
    property var lines: []
    width: parent ? parent.width : 0
    implicitHeight: body.implicitHeight + 28
    radius: 12
    color: Brand.withOpacity(tint, 0.1)
    border.color: Brand.withOpacity(tint, 0.35)
    Column {
        id: body
        x: 14; y: 14
        width: root.width - 28
        spacing: 8
        Row {
            width: parent.width
            spacing: 8
            AppIcon { source: root.icon; size: 18; color: root.tint }
            AppText {
                width: parent.width - 26
                text: root.text
                color: root.tint
                font.pixelSize: TextSize.footnote
                font.weight: root.boldText ? Font.Bold : Font.Normal
                maximumLineCount: 8
            }
        }
        Repeater {
            model: root.lines
            AppText {
                required property string modelData
                width: body.width
                text: "• " + modelData
                color: root.tint
                font.pixelSize: TextSize.footnote
                maximumLineCount: 8
            }
        }
    }
}
