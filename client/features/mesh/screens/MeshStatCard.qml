import QtQuick
import BrelmX.Ui

// A figure card that leads to another tab: the icon tile, the title and an arrow, the figure
// and its caption in the accent colour.
GlassCard {
    id: root
    property string icon: ""
    property color tint: Brand.pinkInk
    property string title: ""
    property string value: ""
    property string caption: ""
    padding: 14
    // The taller lines of Persian and Arabic need more than the usual height.
    height: Math.max(122, implicitHeight)
    tappable: true
    Column {
        width: parent.width
        spacing: 8
        Row {
            width: parent.width
            spacing: 8
            MeshTile { width: 30; height: 30; icon: root.icon; tint: root.tint; iconSize: 16 }
            AppText { anchors.verticalCenter: parent.verticalCenter; width: parent.width - 60; text: root.title; color: Brand.muted; font.pixelSize: TextSize.footnote; elide: Text.ElideRight }
            AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 14; source: "assets/icons/chevron_right.svg"; color: Brand.inactive }
        }
        AppText { objectName: root.objectName + "Value"; width: parent.width; text: root.value; color: Brand.ink; font.pixelSize: TextSize.figure; font.weight: Font.Bold; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 12 }
        AppText { width: parent.width; text: root.caption; color: root.tint; font.pixelSize: TextSize.small; elide: Text.ElideRight }
    }
}
