pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The Setup tab: the device's DNS protection, the two addresses to use, the three quick
// steps, the platform instructions and whether Smart DNS is in use.
DnsTabPage {
    id: root
    objectName: "dnsSetupTab"
    readonly property bool protectionOn: ready && controller.protectionOn
    readonly property var statusCard: ready ? controller.statusCard : ({})

    // The protection card; this desktop has no switch for it.
    Rectangle {
        objectName: "dnsProtectionCard"
        width: parent.width
        height: protectionColumn.implicitHeight + 28
        radius: 18
        color: root.protectionOn ? Brand.withOpacity(Brand.navActive, 0.12) : Brand.glassFill
        border.width: 1
        border.color: root.protectionOn ? Brand.withOpacity(Brand.navActive, 0.5) : Brand.glassBorder
        Column {
            id: protectionColumn
            x: 14; y: 14
            width: parent.width - 28
            spacing: 12
            Row {
                spacing: 12
                Rectangle {
                    width: 44; height: 44; radius: 12
                    color: root.protectionOn ? Brand.withOpacity(Brand.navActive, 0.18) : Brand.faint
                    AppIcon { anchors.centerIn: parent; source: "assets/icons/shield.svg"; size: 22; color: root.protectionOn ? Brand.navActive : Brand.muted }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    AppText { text: L10n.dnsProtection; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold }
                    AppText {
                        objectName: "dnsProtectionState"
                        text: root.protectionOn ? L10n.dnsQueriesProtected : L10n.manualSetupRequiredDesktop
                        color: root.protectionOn ? Brand.navActive : Brand.muted
                        font.pixelSize: TextSize.small
                    }
                }
            }
            Rectangle {
                visible: root.protectionOn
                width: parent.width
                height: visible ? 54 : 0
                radius: 12
                color: Brand.withOpacity(Brand.navActive, 0.08)
                Row {
                    anchors.left: parent.left; anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/check_circle.svg"; size: 18; color: Brand.navActive }
                    Column {
                        AppText { text: L10n.activeDnsServers; color: Brand.navActive; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                        AppText { objectName: "dnsStatusLine"; text: root.ready ? root.controller.statusLine : ""; color: Brand.ink; font.family: Brand.fontMono; font.pixelSize: TextSize.small }
                    }
                }
            }
        }
    }

    // The addresses card.
    Rectangle {
        objectName: "dnsAddressesCard"
        width: parent.width
        height: addressColumn.implicitHeight + 28
        radius: 18
        border.width: 1
        border.color: Brand.withOpacity(Brand.navActive, 0.4)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Brand.withOpacity(Brand.navActive, 0.10) }
            GradientStop { position: 1; color: Brand.withOpacity(Brand.navActive, 0.02) }
        }
        Column {
            id: addressColumn
            x: 14; y: 14
            width: parent.width - 28
            spacing: 12
            Row {
                spacing: 12
                Rectangle {
                    width: 44; height: 44; radius: 12
                    color: Brand.withOpacity(Brand.navActive, 0.16)
                    AppIcon { anchors.centerIn: parent; source: "assets/icons/dns.svg"; size: 22; color: Brand.navActive }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    AppText { text: L10n.yourDnsServers; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold }
                    AppText { text: L10n.useDnsOnDevices; color: Brand.muted; font.pixelSize: TextSize.small }
                }
            }
            Repeater {
                model: root.ready ? [
                    { label: L10n.primaryLabel, address: root.controller.addresses.primary, caption: root.controller.addresses.primaryCaption },
                    { label: L10n.secondaryLabel, address: root.controller.addresses.secondary, caption: root.controller.addresses.secondaryCaption }
                ] : []
                delegate: Item {
                    id: addressRow
                    required property var modelData
                    required property int index
                    objectName: "dnsAddress" + index
                    width: addressColumn.width
                    height: 52
                    Rectangle {
                        id: chip
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: chipText.implicitWidth + 16; height: 24; radius: 8
                        color: Brand.faint
                        AppText { id: chipText; anchors.centerIn: parent; text: addressRow.modelData.label; color: Brand.ink; font.pixelSize: TextSize.caption; font.weight: Font.Bold }
                    }
                    Column {
                        anchors.left: chip.right; anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { objectName: "dnsAddressText"; text: addressRow.modelData.address; color: Brand.ink; font.family: Brand.fontMono; font.pixelSize: TextSize.callout }
                        AppText { visible: text.length > 0; text: addressRow.modelData.caption; color: Brand.muted; font.pixelSize: TextSize.caption }
                    }
                    Rectangle {
                        objectName: "dnsCopy" + addressRow.index
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: 36; height: 36; radius: 10
                        color: Brand.withOpacity(Brand.navActive, 0.12)
                        AppIcon { anchors.centerIn: parent; source: "assets/icons/copy.svg"; size: 18; color: Brand.navActive }
                        MouseArea { anchors.fill: parent; onClicked: root.controller.copyAddress(addressRow.modelData.address) }
                    }
                }
            }
        }
    }

    AppText { width: parent.width; text: L10n.manualSetupLabel; color: Brand.muted; font.pixelSize: TextSize.footnote; font.weight: Font.Bold }
    GlassCard {
        objectName: "dnsQuickSetup"
        width: parent.width
        height: quick.implicitHeight + 24
        padding: 12
        Column {
            id: quick
            width: parent.width
            Repeater {
                model: [
                    { number: "1", title: L10n.whitelistYourIp, subtitle: L10n.addDeviceIpInWhitelistTab },
                    { number: "2", title: L10n.configureDns, subtitle: L10n.tapForDnsAddressesSetup },
                    { number: "3", title: L10n.enableServicesLabel, subtitle: L10n.turnOnStreamingServices }
                ]
                delegate: Item {
                    id: step
                    required property var modelData
                    required property int index
                    objectName: "dnsQuickStep" + modelData.number
                    width: quick.width
                    height: 60
                    Rectangle {
                        id: numberSquare
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: 32; height: 32; radius: 9
                        color: Brand.withOpacity(Brand.navActive, 0.14)
                        AppText { anchors.centerIn: parent; text: step.modelData.number; color: Brand.navActive; font.weight: Font.Bold }
                    }
                    Column {
                        anchors.left: numberSquare.right; anchors.leftMargin: 12
                        anchors.right: chevron.left; anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { width: parent.width; text: step.modelData.title; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; elide: Text.ElideRight }
                        AppText { width: parent.width; text: step.modelData.subtitle; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                    }
                    AppIcon {
                        id: chevron
                        objectName: "dnsQuickStepChevron" + step.modelData.number
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        source: "assets/icons/chevron_right.svg"; size: 18; color: Brand.navActive
                    }
                    Rectangle { visible: step.index < 2; anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Brand.glassBorder }
                    MouseArea { anchors.fill: parent; onClicked: root.controller.quickStep(step.index + 1) }
                }
            }
        }
    }

    AppText { width: parent.width; text: L10n.setupInstructionsLabel; color: Brand.muted; font.pixelSize: TextSize.footnote; font.weight: Font.Bold }
    Repeater {
        model: root.ready ? root.controller.platforms : []
        delegate: GlassCard {
            id: platform
            required property var modelData
            required property int index
            property bool expanded: false
            objectName: "dnsPlatform" + index
            width: parent ? parent.width : 0
            height: platformColumn.implicitHeight + 24
            padding: 12
            Column {
                id: platformColumn
                width: parent.width
                spacing: 8
                Item {
                    width: parent.width
                    height: 40
                    Rectangle {
                        id: platformIcon
                        anchors.left: parent.left
                        width: 40; height: 40; radius: 10
                        color: Brand.faint
                        AppIcon { anchors.centerIn: parent; source: platform.modelData.icon; size: 20; color: Brand.ink }
                    }
                    AppText { anchors.left: platformIcon.right; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter; text: platform.modelData.name; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                    AppIcon { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; source: platform.expanded ? "assets/icons/expand_less.svg" : "assets/icons/expand_more.svg"; size: 20; color: Brand.muted }
                    MouseArea { anchors.fill: parent; onClicked: platform.expanded = !platform.expanded }
                }
                Repeater {
                    model: platform.expanded ? platform.modelData.steps : []
                    delegate: Row {
                        id: stepRow
                        required property var modelData
                        spacing: 10
                        Rectangle {
                            width: 24; height: 24; radius: 7
                            color: Brand.withOpacity(Brand.navActive, 0.14)
                            AppText { anchors.centerIn: parent; text: stepRow.modelData.number; color: Brand.navActive; font.pixelSize: TextSize.small; font.weight: Font.Bold }
                        }
                        AppText { width: platformColumn.width - 34; text: stepRow.modelData.text; color: Brand.ink; font.pixelSize: TextSize.footnote; lineHeight: 1.4; wrapMode: Text.WordWrap }
                    }
                }
            }
        }
    }

    AppText { text: L10n.connectionStatus; color: Brand.muted; font.pixelSize: TextSize.footnote; font.weight: Font.Bold }
    GlassCard {
        objectName: "dnsStatusCard"
        width: parent.width
        height: statusColumn.implicitHeight + 28
        padding: 14
        Column {
            id: statusColumn
            width: parent.width
            spacing: 12
            readonly property bool inUse: root.statusCard.inUse === true
            Row {
                spacing: 12
                Rectangle {
                    width: 44; height: 44; radius: 12
                    color: Brand.withOpacity(statusColumn.inUse ? Brand.navActive : Brand.pinkInk, 0.16)
                    AppIcon { anchors.centerIn: parent; source: statusColumn.inUse ? "assets/icons/check_circle.svg" : "assets/icons/warning_triangle.svg"; size: 22; color: statusColumn.inUse ? Brand.navActive : Brand.pinkInk }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    AppText { objectName: "dnsStatusTitle"; text: root.statusCard.title || ""; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold }
                    AppText { text: root.statusCard.subtitle || ""; color: Brand.muted; font.pixelSize: TextSize.small }
                }
            }
            Row {
                visible: statusColumn.inUse
                width: parent.width
                spacing: 12
                Repeater {
                    model: [
                        { icon: "assets/icons/play_circle.svg", value: root.statusCard.services || "", label: L10n.servicesLabel },
                        { icon: "assets/icons/devices.svg", value: root.statusCard.whitelisted || "", label: L10n.whitelistedLabel }
                    ]
                    delegate: Rectangle {
                        id: stat
                        required property var modelData
                        width: (statusColumn.width - 12) / 2
                        height: 56
                        radius: 12
                        color: Brand.faint
                        Row {
                            anchors.left: parent.left; anchors.leftMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 10
                            AppIcon { anchors.verticalCenter: parent.verticalCenter; source: stat.modelData.icon; size: 18; color: Brand.muted }
                            Column {
                                AppText { text: stat.modelData.value; color: Brand.ink; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold }
                                AppText { text: stat.modelData.label; color: Brand.muted; font.pixelSize: TextSize.caption }
                            }
                        }
                    }
                }
            }
        }
    }
}
