pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.Security

// A card of numbered tips, each number in the language's digits on a magenta disc.
GlassCard {
    id: root
    property string title: ""
    property list<string> tips
    property PegasusCheckController controller: null
    width: parent ? parent.width : 0
    Column {
        width: parent.width
        spacing: 12
        SecurityCardHeader { icon: "lightbulb"; iconColor: Brand.pinkInk; title: root.title }
        Repeater {
            model: root.tips
            delegate: Item {
                id: tip
                required property string modelData
                required property int index
                width: parent.width
                height: Math.max(28, tipText.implicitHeight)
                Rectangle {
                    id: disc
                    anchors.left: parent.left
                    width: 28; height: 28; radius: 14
                    color: Brand.withOpacity(Brand.brandPink, 0.18)
                    AppText { anchors.centerIn: parent; text: root.controller ? root.controller.number(tip.index + 1) : String(tip.index + 1); color: Brand.pinkInk; font.pixelSize: TextSize.small; font.weight: Font.Bold }
                }
                AppText { id: tipText; anchors.left: disc.right; anchors.leftMargin: 12; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: tip.modelData; color: Brand.ink; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap; maximumLineCount: 12 }
            }
        }
    }
}
