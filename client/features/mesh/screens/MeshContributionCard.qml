import QtQuick
import BrelmX.Ui
import BrelmX.Mesh

// One kind of contribution: a gradient icon tile and the pink badge of its earnings, the label
// and the figure.
GlassCard {
    id: root
    required property meshContribution entry
    padding: 14
    height: 118
    Column {
        width: parent.width
        spacing: 8
        Item {
            width: parent.width
            height: 34
            MeshTile { anchors.left: parent.left; width: 34; height: 34; icon: root.entry.icon; tint: Brand.tone(Brand.dark, root.entry.accent); solid: true; iconSize: 18 }
            GlassPill { size: "large"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: root.entry.badge; tint: Brand.pinkInk }
        }
        AppText { width: parent.width; text: root.entry.label; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
        AppText {
            width: parent.width
            text: root.entry.value
            color: Brand.ink
            font.pixelSize: TextSize.headline
            font.weight: Font.Bold
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11
        }
    }
}
