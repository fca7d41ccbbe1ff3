import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// One way to set up the wallet: its tinted tile, title, description and the chevron.
GlassCard {
    id: root
    property string icon: ""
    property color tint: Brand.navActive
    property string title: ""
    property string description: ""
    signal activated()
    width: parent ? parent.width : 0
    padding: 0
    radius: 20
    borderWidth: 1
    Item {
        width: root.width
        height: 80
        Rectangle {
            id: tile
            anchors.left: parent.left
            anchors.leftMargin: 16
            width: 48; height: 48; radius: 12
            anchors.verticalCenter: parent.verticalCenter
            color: Brand.withOpacity(root.tint, 0.15)
            AppIcon { anchors.centerIn: parent; source: root.icon; size: 24; color: root.tint }
        }
        Column {
            anchors.left: tile.right
            anchors.leftMargin: 14
            anchors.right: chevron.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            AppText { width: parent.width; text: root.title; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; elide: Text.ElideRight; maximumLineCount: 1 }
            AppText { width: parent.width; text: root.description; color: Brand.mutedStrong; font.pixelSize: TextSize.small; wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight }
        }
        AppIcon {
            id: chevron
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            source: "assets/icons/chevron_right.svg"
            size: 18
            color: Brand.mutedStrong
        }
        TapHandler { onTapped: root.activated() }
    }
}
