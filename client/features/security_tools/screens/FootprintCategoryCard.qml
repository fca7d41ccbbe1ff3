pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.SecurityTools

// One exposure category: icon, name, count badge and description; a tap lists its entries.
Rectangle {
    id: root
    property footprintCategoryView entry
    property bool open: false
    readonly property color tone: Brand.tone(Brand.dark, entry.tone)
    implicitHeight: body.implicitHeight + 24
    radius: 14
    color: Brand.faint
    border.color: Brand.withOpacity(tone, 0.3)
    Column {
        id: body
        x: 12; y: 12
        width: parent.width - 24
        spacing: 8
        Item {
            width: parent.width
            height: 44
            Rectangle {
                id: tile
                anchors.verticalCenter: parent.verticalCenter
                width: 40; height: 40; radius: 12
                color: Brand.withOpacity(root.tone, 0.15)
                AppIcon { anchors.centerIn: parent; size: 20; source: root.entry.icon; color: root.tone }
            }
            Column {
                anchors.left: tile.right
                anchors.leftMargin: 12
                anchors.right: badge.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                AppText { width: parent.width; text: root.entry.name; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; color: Brand.text }
                AppText { width: parent.width; text: root.entry.description; font.pixelSize: TextSize.small; color: Brand.text3 }
            }
            Rectangle {
                id: badge
                anchors.right: arrow.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(24, count.implicitWidth + 12); height: 24; radius: 12
                color: Brand.withOpacity(root.tone, 0.15)
                AppText { id: count; anchors.centerIn: parent; text: root.entry.count; font.pixelSize: TextSize.small; font.weight: Font.Bold; color: root.tone }
            }
            AppIcon {
                id: arrow
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                size: 20
                source: root.open ? "assets/icons/expand_less.svg" : "assets/icons/expand_more.svg"
                color: root.open ? root.tone : Brand.text3
            }
        }
        Repeater {
            model: root.open ? root.entry.items : []
            delegate: ToolBulletLine { id: line; required property string modelData; width: body.width; text: line.modelData; tone: root.tone }
        }
    }
    MouseArea { anchors.fill: parent; onClicked: root.open = !root.open }
}
