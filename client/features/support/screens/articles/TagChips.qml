pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui

// An article's tags as plain chips.
Flow {
    id: root
    property var tags: []
    property color ink: Brand.text2
    width: parent ? parent.width : 0
    spacing: 8
    visible: tags.length > 0
    Repeater {
        model: root.tags
        delegate: Rectangle {
            id: chip
            required property string modelData
            width: tagText.implicitWidth + 20
            height: 28
            radius: 14
            color: Brand.withOpacity(root.ink, 0.1)
            border.color: Brand.withOpacity(root.ink, 0.25)
            PlainLabel { id: tagText; anchors.centerIn: parent; text: chip.modelData; color: root.ink; font.pixelSize: 12; font.weight: Font.Medium }
        }
    }
}
