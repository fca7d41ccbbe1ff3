pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui

// The recovery phrase as a grid of three columns, each word after its position ("1.", "2.", ...).
Rectangle {
    id: root
    property var words: []
    readonly property real cellWidth: (width - 24 - 16) / 3
    width: parent ? parent.width : 0
    implicitHeight: grid.implicitHeight + 24
    radius: 12
    color: Brand.faintStrong
    border.color: Brand.withOpacity(Brand.ink, 0.1)
    Grid {
        id: grid
        x: 12; y: 12
        columns: 3
        spacing: 8
        Repeater {
            model: root.words
            Rectangle {
                id: cell
                required property string modelData
                required property int index
                width: root.cellWidth
                height: root.cellWidth / 2.5
                radius: 8
                color: Brand.faintStrong
                border.color: Brand.withOpacity(Brand.ink, 0.1)
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 8
                    spacing: 4
                    AppText { anchors.baseline: word.baseline; text: (cell.index + 1) + "."; color: Brand.mutedStrong; font.pixelSize: TextSize.caption }
                    AppText { id: word; text: cell.modelData; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; font.family: Brand.fontMono }
                }
            }
        }
    }
}
