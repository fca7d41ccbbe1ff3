import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The address of one allocation: flag, region and status, the public address with its copy
// button, and when it was allocated with the region's latency.
GlassCard {
    id: root
    objectName: "allocationAddressCard"
    // A map of "flag", "title", "badge", "address", "allocated" and, when known, "latency".
    property var card: ({})
    signal copied()
    Column {
        width: parent.width
        spacing: 16
        Row {
            width: parent.width
            spacing: 14
            AppText { anchors.verticalCenter: parent.verticalCenter; text: root.card.flag || ""; font.pixelSize: TextSize.figureGiant }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 70
                spacing: 6
                AppText { objectName: "allocationRegion"; width: parent.width; text: root.card.title || ""; color: Brand.ink; font.pixelSize: TextSize.sheetTitle; font.weight: Font.Bold }
                StaticIpStatusBadge { anchors.left: parent.left; badge: root.card.badge }
            }
        }
        Rectangle {
            width: parent.width
            height: 64
            radius: 14
            color: Brand.faint
            Column {
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 70
                spacing: 4
                AppText { anchors.left: parent.left; text: L10n.publicIpAddress; color: Brand.muted; font.pixelSize: TextSize.small }
                AppText { objectName: "allocationAddress"; width: parent.width; text: root.card.address || ""; textStyle: "mono"; color: Brand.navActive; font.pixelSize: TextSize.subtitle }
            }
            Rectangle {
                objectName: "allocationCopyAddress"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 40; height: 40; radius: 12
                color: Brand.withOpacity(Brand.navActive, 0.14)
                AppIcon { anchors.centerIn: parent; source: "assets/icons/copy.svg"; size: 20; color: Brand.navActive }
                MouseArea { anchors.fill: parent; onClicked: root.copied() }
            }
        }
        Row {
            spacing: 32
            Repeater {
                model: [
                    { label: L10n.allocated, value: root.card.allocated || "", name: "allocationAllocated" },
                    { label: L10n.latency, value: root.card.latency || "", name: "allocationLatency" }
                ].filter(item => item.value.length > 0)
                delegate: Column {
                    id: meta
                    required property var modelData
                    objectName: meta.modelData.name
                    spacing: 4
                    AppText { text: meta.modelData.label; color: Brand.muted; font.pixelSize: TextSize.small }
                    AppText { objectName: meta.modelData.name + "Value"; text: meta.modelData.value; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold }
                }
            }
        }
    }
}
