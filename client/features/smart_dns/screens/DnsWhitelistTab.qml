pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The Whitelist tab: the banner, the two add buttons, the count and one card per entry.
DnsTabPage {
    id: root
    objectName: "dnsWhitelistTab"

    DnsInfoBanner {
        width: parent.width
        tint: Brand.brandPink
        iconColor: Brand.pinkInk
        icon: "assets/icons/devices.svg"
        title: L10n.whitelistBannerTitle
        subtitle: L10n.addDevicesToUseDns
    }
    Row {
        width: parent.width
        spacing: 12
        Repeater {
            model: [
                { name: "dnsAddCurrent", icon: "assets/icons/location.svg", label: L10n.addCurrentIp, primary: true },
                { name: "dnsAddManual", icon: "assets/icons/pencil.svg", label: L10n.addManually, primary: false }
            ]
            delegate: Rectangle {
                id: addButton
                required property var modelData
                objectName: modelData.name
                width: (root.width - 32 - 12) / 2
                height: 48
                radius: 14
                color: modelData.primary ? Brand.withOpacity(Brand.navActive, 0.14) : Brand.glassFill
                border.width: 1
                border.color: modelData.primary ? Brand.withOpacity(Brand.navActive, 0.4) : Brand.glassBorder
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: addButton.modelData.icon; size: 18; color: addButton.modelData.primary ? Brand.navActive : Brand.ink }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: addButton.modelData.label; color: addButton.modelData.primary ? Brand.navActive : Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.screen.openSheet(addSheet, { controller: root.controller, current: addButton.modelData.primary })
                }
            }
        }
    }
    AppText {
        objectName: "dnsWhitelistCount"
        width: parent.width
        visible: text.length > 0
        text: root.ready ? root.controller.whitelistCount : ""
        color: Brand.muted
        font.pixelSize: TextSize.small
        font.weight: Font.Bold
    }
    DnsEmptyState {
        objectName: "dnsWhitelistEmpty"
        width: parent.width
        visible: root.ready && root.controller.whitelistEntries.length === 0
        icon: "assets/icons/devices.svg"
        title: L10n.noWhitelistedIps
        subtitle: L10n.addDeviceIpsToUseSmartDns
    }
    Column {
        width: parent.width
        spacing: 12
        Repeater {
            model: root.ready ? root.controller.whitelistEntries : []
            delegate: GlassCard {
                id: entry
                required property var modelData
                required property int index
                objectName: "dnsEntry" + index
                readonly property color tone: Brand.tone(Brand.dark, modelData.status === "expired" ? "red" : (modelData.status === "active" ? "accent" : "pink"))
                width: parent ? parent.width : 0
                height: 84
                padding: 14
                radius: 18
                fillColor: modelData.expired ? Brand.withOpacity(Brand.danger, 0.08) : Brand.glassFill
                Rectangle {
                    id: deviceSquare
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: 48; height: 48; radius: 14
                    color: Brand.withOpacity(entry.tone, 0.14)
                    AppIcon { anchors.centerIn: parent; source: entry.modelData.deviceIcon; size: 24; color: entry.tone }
                }
                Column {
                    anchors.left: deviceSquare.right; anchors.leftMargin: 12
                    anchors.right: controls.left; anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Row {
                        width: parent.width
                        spacing: 8
                        // The device's label is the user's: cut short before the badge, never under the switch.
                        AppText {
                            objectName: "dnsEntryTitle"
                            width: Math.min(implicitWidth, parent.width - statusBadge.width - parent.spacing)
                            text: entry.modelData.title; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold
                        }
                        Rectangle {
                            id: statusBadge
                            anchors.verticalCenter: parent.verticalCenter
                            width: badge.implicitWidth + 12; height: 18; radius: 6
                            color: Brand.withOpacity(entry.tone, 0.16)
                            AppText { id: badge; objectName: "dnsEntryStatus"; anchors.centerIn: parent; text: entry.modelData.statusText; color: entry.tone; font.pixelSize: TextSize.tiny; font.weight: Font.Bold }
                        }
                    }
                    AppText { width: parent.width; text: entry.modelData.address; color: Brand.muted; font.family: Brand.fontMono; font.pixelSize: TextSize.footnote }
                    AppText { objectName: "dnsEntryExpiry"; width: parent.width; visible: text.length > 0; text: entry.modelData.expiry; color: entry.modelData.expired ? Brand.danger : Brand.muted; font.pixelSize: TextSize.caption }
                }
                Column {
                    id: controls
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    GlassSwitch {
                        objectName: "dnsEntrySwitch"
                        anchors.horizontalCenter: parent.horizontalCenter
                        compact: true; tapMargin: 6
                        visible: !entry.modelData.expired
                        checked: entry.modelData.active
                        onToggled: (on) => root.controller.setEntryActive(entry.modelData.id, on)
                    }
                    Rectangle {
                        objectName: "dnsEntryRemove"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 32; height: 32; radius: 9
                        color: Brand.withOpacity(Brand.danger, 0.12)
                        AppIcon { anchors.centerIn: parent; source: "assets/icons/trash.svg"; size: 16; color: Brand.danger }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                // The id, not the place: the list may shift while the sheet is open.
                                const id = entry.modelData.id;
                                const sheet = root.screen.openSheet(removeSheet, {});
                                sheet.closed.connect(function(result) { if (result === true) root.controller.removeEntry(id); });
                            }
                        }
                    }
                }
            }
        }
    }
    Component { id: addSheet; DnsAddIpSheet {} }
    Component { id: removeSheet; DnsRemoveIpSheet {} }
}
