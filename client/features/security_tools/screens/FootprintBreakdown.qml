pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.SecurityTools

// The exposure breakdown: two rows of two figure tiles.
GlassCard {
    id: root
    objectName: "exposureBreakdown"
    // Entries { label, figure, tone }.
    // footprintTile values in a QVariantList, which QML takes as var.
    property var tiles: []
    Column {
        width: parent.width
        spacing: 12
        ToolSectionTitle { icon: "assets/icons/chart.svg"; text: L10n.exposureBreakdown }
        Grid {
            width: parent.width
            columns: 2
            spacing: 10
            Repeater {
                model: root.tiles
                delegate: Rectangle {
                    id: tile
                    required property footprintTile modelData
                    width: (root.width - root.padding * 2 - 10) / 2
                    height: 72
                    radius: 12
                    color: Brand.faint
                    Column {
                        anchors.centerIn: parent
                        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: tile.modelData.figure; font.pixelSize: TextSize.figure; font.weight: Font.Bold; color: Brand.tone(Brand.dark, tile.modelData.tone) }
                        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: tile.modelData.label; font.pixelSize: TextSize.small; color: Brand.text3 }
                    }
                }
            }
        }
    }
}
