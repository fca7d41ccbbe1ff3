pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui

// A detection category that opens to its four indicators.
GlassCard {
    id: root
    // A row of the spyware screen's literal list of categories.
    required property var category
    property bool expanded: false
    readonly property color tone: Brand.tone(Brand.dark, category.tone)
    padding: 14
    tappable: true
    borderColor: Brand.withOpacity(tone, 0.3)
    onTapped: root.expanded = !root.expanded
    Column {
        width: parent.width
        spacing: 10
        Item {
            width: parent.width
            height: 44
            Rectangle {
                id: tile
                anchors.left: parent.left
                width: 44; height: 44; radius: 12
                color: Brand.withOpacity(root.tone, 0.2)
                AppIcon { anchors.centerIn: parent; source: TintedIcon.path(root.category.icon); size: 20; color: root.tone }
            }
            Column {
                anchors.left: tile.right
                anchors.leftMargin: 12
                anchors.right: mark.left
                anchors.verticalCenter: parent.verticalCenter
                AppText { width: parent.width; text: root.category.name; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.Bold; elide: Text.ElideRight }
                AppText { width: parent.width; text: root.category.description; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
            }
            AppIcon { id: mark; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; source: TintedIcon.path(root.expanded ? "expand_less" : "expand_more"); size: 20; color: root.expanded ? root.tone : Brand.muted }
        }
        Repeater {
            model: root.expanded ? root.category.indicators : []
            delegate: Row {
                id: indicator
                required property string modelData
                spacing: 8
                AppIcon { source: TintedIcon.path("check_circle"); size: 16; color: root.tone }
                AppText { text: indicator.modelData; color: Brand.ink; font.pixelSize: TextSize.footnote }
            }
        }
    }
}
