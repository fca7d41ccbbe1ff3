pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.SmartDns

// Picks the region filter: All Regions, then every region the services offer.
DnsSheet {
    id: root
    objectName: "dnsRegionPicker"
    property DnsSettingsController controller: null
    title: L10n.selectRegion
    AppText {
        objectName: "dnsRegionClear"
        visible: root.controller !== null && root.controller.regionButton.selected
        anchors.right: parent.right
        text: L10n.clear
        color: Brand.navActive
        font.pixelSize: TextSize.body
        font.weight: Font.DemiBold
        MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: { root.controller.pickRegion(""); root.close(undefined); } }
    }
    Rectangle { width: parent.width; height: 1; color: Brand.glassBorder }
    // Scrolls once the regions outgrow the room the sheet has under its title.
    ListView {
        id: regions
        objectName: "dnsRegionList"
        width: parent.width
        height: Math.min(contentHeight, root.height * 0.85 - 160)
        clip: true
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        model: root.controller ? root.controller.regionPicker : []
        signal picked(string region)
        onPicked: (region) => { root.controller.pickRegion(region); root.close(undefined); }
        delegate: Item {
            id: entry
            required property var modelData
            objectName: "dnsPick_" + (modelData.region.length > 0 ? modelData.region : "all")
            width: regions.width
            height: 48
            AppIcon { id: icon; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; source: entry.modelData.icon; size: 18; color: entry.modelData.selected ? Brand.navActive : Brand.muted }
            AppText { anchors.left: icon.right; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter; text: entry.modelData.label; color: entry.modelData.selected ? Brand.navActive : Brand.ink; font.pixelSize: TextSize.callout; font.weight: entry.modelData.selected ? Font.Bold : Font.Normal }
            Rectangle {
                visible: entry.modelData.selected
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 22; height: 22; radius: 11
                color: Brand.navActive
                AppIcon { anchors.centerIn: parent; source: "assets/icons/check.svg"; size: 14; color: Brand.paper }
            }
            MouseArea { anchors.fill: parent; onClicked: regions.picked(entry.modelData.region) }
        }
    }
}
