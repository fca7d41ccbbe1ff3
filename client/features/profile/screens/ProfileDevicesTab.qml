pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The Devices tab: slot use, the active connections and the registered devices.
Column {
    id: tab
    required property var model
    signal removeTapped(string id)
    spacing: 12

    Row {
        width: parent.width
        spacing: 12
        Repeater {
            model: tab.model.statCards
            delegate: GlassCard {
                id: stat
                required property var modelData
                required property int index
                objectName: "profileStatCard" + index
                readonly property color accent: modelData.lit ? Brand.navActive : Brand.muted
                width: (tab.width - 12) / 2
                padding: 14
                Column {
                    width: parent.width
                    spacing: 4
                    Rectangle {
                        width: 36; height: 36; radius: 10
                        color: Brand.withOpacity(stat.accent, 0.14)
                        AppIcon { anchors.centerIn: parent; source: stat.modelData.icon; size: 20; color: stat.accent }
                    }
                    Row {
                        spacing: 6
                        AppText {
                            id: statValue
                            objectName: "profileStatValue" + stat.index
                            text: stat.modelData.value; color: Brand.ink
                            font.pixelSize: TextSize.displaySmall; font.weight: Font.Bold
                        }
                        AppText {
                            anchors.baseline: statValue.baseline
                            text: stat.modelData.unit; color: Brand.muted; font.pixelSize: TextSize.small
                        }
                    }
                    AppText {
                        width: parent.width; horizontalAlignment: Text.AlignLeft; elide: Text.ElideRight
                        text: stat.modelData.label; color: stat.accent; font.pixelSize: TextSize.small; font.weight: Font.DemiBold
                    }
                }
            }
        }
    }

    GlassCard {
        id: slots
        objectName: "profileDeviceSlots"
        readonly property bool full: tab.model.deviceSlots.full === true
        readonly property color accent: full ? Brand.danger : Brand.navActive
        width: parent.width
        padding: 16
        fillColor: full ? Brand.withOpacity(Brand.danger, 0.08) : Brand.glassFill
        Column {
            width: parent.width
            spacing: 10
            Item {
                width: parent.width
                height: badge.height
                AppText {
                    anchors.left: parent.left; anchors.right: badge.left; anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignLeft; elide: Text.ElideRight
                    text: tab.model.deviceSlots.title || ""; color: Brand.ink
                    font.pixelSize: TextSize.callout; font.weight: Font.DemiBold
                }
                GlassPill {
                    id: badge
                    objectName: "profileDeviceSlotsBadge"
                    anchors.right: parent.right
                    text: tab.model.deviceSlots.badge || ""
                    tint: slots.accent
                }
            }
            Rectangle {
                width: parent.width; height: 6; radius: 3
                color: Brand.faint
                Rectangle {
                    objectName: "profileDeviceSlotsBar"
                    anchors.left: parent.left
                    width: parent.width * (tab.model.deviceSlots.progress || 0); height: parent.height; radius: 3
                    color: slots.accent
                }
            }
            AppText {
                objectName: "profileDeviceLimit"
                visible: slots.full
                width: parent.width; horizontalAlignment: Text.AlignLeft; wrapMode: Text.Wrap
                text: tab.model.deviceSlots.limitText || ""; color: Brand.danger; font.pixelSize: TextSize.small
            }
        }
    }

    ProfileLoadingLine { visible: tab.model.loadingConnections; text: L10n.loadingConnections }
    ProfileSectionHeader {
        visible: !tab.model.loadingConnections && tab.model.connections.length > 0
        title: L10n.activeConnections
    }
    Repeater {
        model: tab.model.loadingConnections ? [] : tab.model.connections
        delegate: GlassCard {
            id: connection
            required property var modelData
            required property int index
            objectName: "profileConnection" + index
            width: tab.width
            padding: 12
            fillColor: Brand.withOpacity(Brand.navActive, 0.08)
            Row {
                width: parent.width
                spacing: 12
                Rectangle {
                    width: 40; height: 40; radius: 12
                    color: Brand.withOpacity(Brand.navActive, 0.14)
                    AppText { anchors.centerIn: parent; text: connection.modelData.flag; font.pixelSize: TextSize.headline }
                }
                Column {
                    width: parent.width - 52
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Row {
                        width: parent.width
                        spacing: 8
                        AppText {
                            width: Math.min(implicitWidth, parent.width - live.width - 8)
                            elide: Text.ElideRight
                            text: connection.modelData.name; color: Brand.ink
                            font.pixelSize: TextSize.callout; font.weight: Font.DemiBold
                        }
                        GlassPill { id: live; text: connection.modelData.live }
                    }
                    AppText {
                        objectName: "profileConnectionDetail" + connection.index
                        width: parent.width; horizontalAlignment: Text.AlignLeft; elide: Text.ElideRight
                        text: connection.modelData.detail; color: Brand.muted; font.pixelSize: TextSize.small
                    }
                }
            }
        }
    }

    ProfileSectionHeader { title: L10n.registeredDevices }
    ProfileLoadingLine { visible: tab.model.loadingDevices; text: L10n.loading }
    Repeater {
        model: tab.model.loadingDevices ? [] : tab.model.devices
        delegate: GlassCard {
            id: device
            required property var modelData
            required property int index
            objectName: "profileDevice" + index
            readonly property color accent: modelData.highlighted ? Brand.navActive : Brand.muted
            width: tab.width
            padding: 12
            fillColor: modelData.current ? Brand.withOpacity(Brand.navActive, 0.08) : Brand.glassFill
            Row {
                width: parent.width
                spacing: 12
                Rectangle {
                    width: 40; height: 40; radius: 12
                    color: Brand.withOpacity(device.accent, 0.14)
                    AppIcon { anchors.centerIn: parent; source: device.modelData.icon; size: 22; color: device.accent }
                }
                Column {
                    width: parent.width - 52 - (remove.visible ? remove.width + 12 : 0)
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Row {
                        width: parent.width
                        spacing: 8
                        AppText {
                            width: Math.min(implicitWidth, parent.width - (current.visible ? current.width + 8 : 0))
                            elide: Text.ElideRight
                            text: device.modelData.name; color: Brand.ink
                            font.pixelSize: TextSize.callout; font.weight: Font.DemiBold
                        }
                        GlassPill {
                            id: current
                            objectName: "profileDeviceCurrent" + device.index
                            visible: device.modelData.current
                            text: device.modelData.currentText
                        }
                    }
                    AppText {
                        objectName: "profileDeviceDetail" + device.index
                        width: parent.width; horizontalAlignment: Text.AlignLeft; elide: Text.ElideRight
                        text: device.modelData.detail; color: Brand.muted; font.pixelSize: TextSize.small
                    }
                }
                AppIcon {
                    id: remove
                    objectName: "profileDeviceRemove" + device.index
                    visible: !device.modelData.current
                    anchors.verticalCenter: parent.verticalCenter
                    source: "assets/icons/close_circle.svg"; size: 24; color: Brand.danger
                    InkWell { anchors.fill: parent; anchors.margins: -8; radius: 20; onTapped: tab.removeTapped(device.modelData.id) }
                }
            }
        }
    }
    Column {
        objectName: "profileDevicesEmpty"
        visible: !tab.model.loadingDevices && tab.model.devices.length === 0
        width: parent.width
        topPadding: 32; bottomPadding: 32
        spacing: 10
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72; height: 72; radius: 20
            color: Brand.faint
            AppIcon { anchors.centerIn: parent; source: "assets/icons/devices.svg"; size: 32; color: Brand.muted }
        }
        AppText {
            width: parent.width; horizontalAlignment: Text.AlignHCenter
            text: L10n.devices; color: Brand.ink; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold
        }
        AppText {
            width: parent.width; horizontalAlignment: Text.AlignHCenter
            text: L10n.registeredDevices; color: Brand.muted; font.pixelSize: TextSize.body
        }
    }
}
