pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.SmartDns

// The DNS configuration sheet: the two addresses that held when it opened, each to copy, the
// five-step guide and Copy Both.
DnsSheet {
    id: root
    objectName: "dnsConfigSheet"
    property DnsSettingsController controller: null
    readonly property var addresses: controller ? controller.configSheet : ({})
    title: L10n.dnsConfiguration
    AppText { text: L10n.useDnsAddresses; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
    Repeater {
        model: [
            { name: "dnsSheetPrimary", label: L10n.primaryDns, address: root.addresses.primary || "" },
            { name: "dnsSheetSecondary", label: L10n.secondaryDns, address: root.addresses.secondary || "" }
        ]
        delegate: Rectangle {
            id: row
            required property var modelData
            objectName: modelData.name
            width: parent ? parent.width : 0
            height: 64
            radius: 14
            color: Brand.faint
            Column {
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                AppText { text: row.modelData.label; color: Brand.muted; font.pixelSize: TextSize.caption }
                AppText { text: row.modelData.address; color: Brand.ink; font.family: Brand.fontMono; font.pixelSize: TextSize.titleLarge; font.weight: Font.DemiBold; font.letterSpacing: Brand.track(0.5) }
            }
            Rectangle {
                anchors.right: parent.right; anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 36; height: 36; radius: 10
                color: Brand.withOpacity(Brand.navActive, 0.12)
                AppIcon { anchors.centerIn: parent; source: "assets/icons/copy.svg"; size: 18; color: Brand.navActive }
                MouseArea { anchors.fill: parent; onClicked: root.controller.copySheetAddress(row.modelData.label, row.modelData.address) }
            }
        }
    }
    AppText { text: L10n.quickSetupGuide; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
    Repeater {
        model: [L10n.openDeviceWifiSettings, L10n.findDnsConfiguration, L10n.changeDnsToManual, L10n.enterDnsAddressesAbove, L10n.saveSettingsReconnect]
        delegate: Row {
            id: guideStep
            required property var modelData
            required property int index
            spacing: 10
            Rectangle {
                width: 24; height: 24; radius: 7
                color: Brand.withOpacity(Brand.navActive, 0.14)
                AppText { anchors.centerIn: parent; text: String(guideStep.index + 1); color: Brand.navActive; font.pixelSize: TextSize.small; font.weight: Font.Bold }
            }
            AppText { width: root.width - 80; anchors.verticalCenter: parent.verticalCenter; text: guideStep.modelData; color: Brand.ink; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap }
        }
    }
    BrandButton {
        objectName: "dnsCopyBoth"
        width: parent.width
        iconAsset: "assets/icons/copy.svg"
        label: L10n.copyBothAddresses
        onClicked: { root.controller.copyBoth(); root.close(undefined); }
    }
}
