import QtQuick
import BrelmX.Ui

// A figure tinted with its colour: icon, value with its unit, label.
Rectangle {
    id: root
    property var stat: ({})
    readonly property color tint: Brand.tone(Brand.dark, stat.role || "accent")
    height: 104
    radius: 16
    color: Brand.withOpacity(tint, 0.10)
    border.width: 1
    border.color: Brand.withOpacity(tint, 0.25)
    Column {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6
        AppIcon { source: root.stat.icon || ""; size: 18; color: root.tint }
        Row {
            spacing: 3
            AppText { text: root.stat.value || ""; color: root.tint; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold; fontSizeMode: Text.HorizontalFit; width: Math.min(implicitWidth, root.width - 24 - unit.width) }
            AppText { id: unit; anchors.baseline: parent.children[0].baseline; text: root.stat.unit || ""; color: root.tint; font.pixelSize: TextSize.caption; visible: text.length > 0 }
        }
        AppText { width: parent.width; text: root.stat.label || ""; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight; maximumLineCount: 1 }
    }
}
