import QtQuick
import BrelmX.Ui
import BrelmX.SecurityTools

// One finding in the results grid: risk tile, name over location, risk badge, description
// and path; a tap opens its details.
GlassCard {
    id: root
    property persistenceItemView entry
    readonly property color risk: Brand.tone(Brand.dark, entry.riskLevel === "high" ? "danger" : entry.riskLevel === "medium" ? "pink" : "accent")
    padding: 16
    tappable: true
    borderColor: entry.isSuspicious ? Brand.withOpacity(risk, 0.5) : Brand.glassBorder
    Item {
        width: root.width - 32
        height: root.height - 32
        Rectangle {
            id: tile
            anchors.left: parent.left
            width: 36; height: 36; radius: 10
            color: Brand.withOpacity(root.risk, 0.2)
            AppIcon { anchors.centerIn: parent; size: 18; color: root.risk; source: root.entry.isSuspicious ? "assets/icons/warning.svg" : "assets/icons/check_circle.svg" }
        }
        Column {
            anchors.left: tile.right
            anchors.leftMargin: 10
            anchors.right: badge.left
            anchors.rightMargin: 8
            AppText { width: parent.width; text: root.entry.name; elide: Text.ElideRight; maximumLineCount: 1; font.pixelSize: TextSize.body; font.weight: Font.Bold; color: Brand.text }
            AppText { width: parent.width; text: root.entry.categoryName; elide: Text.ElideRight; font.pixelSize: TextSize.caption; color: Brand.text3 }
        }
        Rectangle {
            id: badge
            anchors.right: parent.right
            width: badgeText.implicitWidth + 14
            height: 22
            radius: 6
            color: Brand.withOpacity(root.risk, 0.2)
            AppText { id: badgeText; anchors.centerIn: parent; text: root.entry.riskLabel; font.pixelSize: TextSize.tiny; font.weight: Font.Bold; color: root.risk }
        }
        AppText {
            anchors.top: tile.bottom
            anchors.topMargin: 10
            anchors.left: parent.left
            width: parent.width
            text: root.entry.description
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: TextSize.small
            color: Brand.text3
        }
        AppText {
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            width: parent.width
            textStyle: "mono"
            text: root.entry.path
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: TextSize.caption
            color: Brand.text3
        }
    }
}
