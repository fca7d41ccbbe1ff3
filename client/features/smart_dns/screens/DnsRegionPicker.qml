import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// Picks the region filter: All Regions, then every region the services offer.
DnsSheet {
    id: root
    objectName: "dnsRegionPicker"
    property var controller: null
    title: L10n.selectRegion
    AppText {
        objectName: "dnsRegionClear"
        visible: root.controller !== null && root.controller.regionButton.selected
        anchors.right: parent.right
        text: L10n.clear
        color: DnsPalette.accent
        font.pixelSize: 14
        font.weight: Font.DemiBold
        MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: { root.controller.pickRegion(""); root.close(undefined); } }
    }
    Rectangle { width: parent.width; height: 1; color: Brand.glassBorder }
    Column {
        width: parent.width
        Repeater {
            model: root.controller ? root.controller.regionPicker : []
            delegate: Item {
                id: entry
                required property var modelData
                objectName: "dnsPick_" + (modelData.region.length > 0 ? modelData.region : "all")
                width: parent ? parent.width : 0
                height: 48
                AppIcon { id: icon; anchors.verticalCenter: parent.verticalCenter; source: entry.modelData.icon; size: 18; color: entry.modelData.selected ? DnsPalette.accent : DnsPalette.muted }
                AppText { anchors.left: icon.right; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter; text: entry.modelData.label; color: entry.modelData.selected ? DnsPalette.accent : DnsPalette.text; font.pixelSize: 15; font.weight: entry.modelData.selected ? Font.Bold : Font.Normal }
                Rectangle {
                    visible: entry.modelData.selected
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22; height: 22; radius: 11
                    color: DnsPalette.accent
                    AppIcon { anchors.centerIn: parent; source: "assets/icons/check.svg"; size: 14; color: Brand.dark ? "#0B0B0E" : "white" }
                }
                MouseArea { anchors.fill: parent; onClicked: { root.controller.pickRegion(entry.modelData.region); root.close(undefined); } }
            }
        }
    }
}
