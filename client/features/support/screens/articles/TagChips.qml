pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui

// An article's tags as plain chips, wrapped onto further lines; a tag wider than the page is cut short.
Flow {
    id: root
    property list<string> tags
    property color ink: Brand.text2
    width: parent ? parent.width : 0
    spacing: 8
    visible: tags.length > 0
    Repeater {
        model: root.tags
        delegate: GlassPill {
            required property string modelData
            size: "tag"
            maximumWidth: root.width
            tint: root.ink
            text: modelData
        }
    }
}
