import QtQuick
import BrelmX.Ui

// One region where a further address can be had; while an allocation runs it shows progress
// and ignores taps.
GlassCard {
    id: root
    // A map of "region", "flag", "title", "subtitle" and "busy".
    property var tile: ({})
    signal chosen(string region)
    objectName: "staticIpRegion_" + (root.tile.region || "")
    tappable: root.tile.busy !== true
    onTapped: root.chosen(root.tile.region)
    Row {
        width: parent.width
        spacing: 12
        AppText { anchors.verticalCenter: parent.verticalCenter; text: root.tile.flag || ""; font.pixelSize: TextSize.figure }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 90
            spacing: 2
            AppText { width: parent.width; text: root.tile.title || ""; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; elide: Text.ElideRight }
            AppText { width: parent.width; text: root.tile.subtitle || ""; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
        }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 24; height: 24
            GlassSpinner { anchors.fill: parent; color: Brand.navActive; visible: root.tile.busy === true }
            AppIcon { anchors.fill: parent; source: "assets/icons/add_circle.svg"; size: 24; color: Brand.navActive; visible: root.tile.busy !== true }
        }
    }
}
