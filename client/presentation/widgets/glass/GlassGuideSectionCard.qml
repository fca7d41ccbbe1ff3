import QtQuick
import BrelmX.Ui

// One section card of a guide sheet, followed by 20 px of space.
Item {
    id: root
    property string title
    property string content
    property var icon
    property bool themeDark: true
    property color textColor: "white"

    height: card.height + 20
    Rectangle {
        id: card
        width: parent.width
        height: inner.height + 32
        radius: 16
        color: Brand.tileFillIn(root.themeDark)
        Column {
            id: inner
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12
            Row {
                width: parent.width
                spacing: 12
                Rectangle {
                    width: 36; height: 36; radius: 10
                    color: Brand.accentTint
                    AppIcon {
                        anchors.centerIn: parent
                        size: 20
                        color: Brand.navActive
                        source: typeof root.icon === "string" ? root.icon : "assets/icons/info_circle.svg"
                    }
                }
                AppText {
                    width: parent.width - 48
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.title
                    color: root.textColor
                    font.pixelSize: 16
                    font.weight: Brand.weight(600)
                }
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: root.content
                horizontalAlignment: Text.AlignLeft
                color: Brand.withOpacity(root.textColor, 180 / 255)
                font.family: Brand.fontSans
                font.pixelSize: 14
                lineHeight: 1.5
                wrapMode: Text.WordWrap
                maximumLineCount: 10
                elide: Text.ElideRight
            }
        }
    }
}
