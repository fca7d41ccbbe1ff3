import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.SecurityTools

// The firewall tool's side panel: header, firewall status, default policies, quick actions
// and statistics.
Item {
    id: root
    property FirewallRulesController controller: null
    signal back()
    signal addRule()
    readonly property bool on: controller.firewallEnabled
    readonly property color statusColour: on ? Brand.navActive : Brand.danger

    Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: Brand.border }

    Row {
        id: header
        x: 16; y: 16
        spacing: 10
        GlassCircleButton {
            objectName: "firewallBack"
            width: 44; height: 44
            iconAsset: RtlHelper.getBackArrowSvg(L10n.rtl)
            onClicked: root.back()
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            AppText { text: L10n.firewallRules; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold; color: Brand.text }
            AppText { text: L10n.iptables; font.pixelSize: TextSize.small; color: Brand.text3 }
        }
    }

    Flickable {
        anchors.top: header.bottom
        anchors.topMargin: 16
        anchors.bottom: parent.bottom
        width: parent.width - 1
        contentHeight: cards.implicitHeight + 16
        clip: true
        Column {
            id: cards
            x: 16
            width: parent.width - 32
            spacing: 12

            Rectangle {
                objectName: "firewallStatus"
                width: parent.width
                height: statusColumn.implicitHeight + 32
                radius: 16
                color: Brand.withOpacity(root.statusColour, 0.1)
                border.color: Brand.withOpacity(root.statusColour, 0.4)
                Column {
                    id: statusColumn
                    x: 16; y: 16
                    width: parent.width - 32
                    spacing: 10
                    Row {
                        spacing: 12
                        Rectangle {
                            width: 50; height: 50; radius: 25
                            color: Brand.withOpacity(root.statusColour, 0.2)
                            AppIcon { anchors.centerIn: parent; size: 26; source: root.on ? "assets/icons/shield_check.svg" : "assets/icons/shield.svg"; color: root.statusColour }
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            AppText { objectName: "firewallStatusTitle"; text: root.on ? L10n.sampleFirewallOn : L10n.sampleFirewallOff; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold; color: root.statusColour }
                            AppText { objectName: "firewallStatusLine"; text: L10n.sampleRulesNotApplied; font.pixelSize: TextSize.small; color: Brand.text3 }
                        }
                    }
                    ToolChip {
                        objectName: "firewallToggle"
                        width: parent.width
                        implicitHeight: 38
                        chosen: true
                        tone: root.on ? Brand.danger : Brand.navActive
                        label: root.on ? L10n.disableFirewall : L10n.enableFirewall
                        onTapped: root.controller.toggleFirewall()
                    }
                }
            }

            GlassCard {
                width: parent.width
                padding: 16
                Column {
                    width: parent.width
                    spacing: 10
                    AppText { text: L10n.defaultPolicies; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; color: Brand.text }
                    Repeater {
                        model: [
                            { label: L10n.inbound, value: root.controller.defaultInbound, inbound: true },
                            { label: L10n.outbound, value: root.controller.defaultOutbound, inbound: false }
                        ]
                        delegate: Row {
                            id: policy
                            // A row of this panel's own literal list: no C++ type names it.
                            required property var modelData
                            spacing: 8
                            AppText { width: 80; anchors.verticalCenter: parent.verticalCenter; text: policy.modelData.label; font.pixelSize: TextSize.footnote; color: Brand.text3 }
                            Repeater {
                                model: [
                                    { value: "allow", chosen: policy.modelData.value === "allow", inbound: policy.modelData.inbound },
                                    { value: "deny", chosen: policy.modelData.value === "deny", inbound: policy.modelData.inbound }
                                ]
                                delegate: ToolChip {
                                    id: choice
                                    // A row of this panel's own literal list: no C++ type names it.
                                    required property var modelData
                                    label: modelData.value === "allow" ? L10n.allow : L10n.deny
                                    tone: (modelData.value === "allow" ? Brand.navActive : Brand.danger)
                                    chosen: modelData.chosen
                                    onTapped: () => {
                                        if (choice.modelData.inbound) root.controller.defaultInbound = choice.modelData.value;
                                        else root.controller.defaultOutbound = choice.modelData.value;
                                    }
                                }
                            }
                        }
                    }
                    Repeater {
                        model: [
                            { title: L10n.stealthMode, hint: L10n.hideFromPortScans, value: root.controller.stealthMode, stealth: true },
                            { title: L10n.blockAllIncoming, hint: L10n.exceptEssentialServices, value: root.controller.blockAllIncoming, stealth: false }
                        ]
                        delegate: Item {
                            id: toggleRow
                            // A row of this panel's own literal list: no C++ type names it.
                            required property var modelData
                            width: parent.width
                            height: 40
                            Column {
                                anchors.left: parent.left
                                anchors.verticalCenter: parent.verticalCenter
                                AppText { text: toggleRow.modelData.title; font.pixelSize: TextSize.footnote; color: Brand.text }
                                AppText { text: toggleRow.modelData.hint; font.pixelSize: TextSize.caption; color: Brand.text3 }
                            }
                            GlassSwitch {
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                compact: true
                                checked: toggleRow.modelData.value
                                onToggled: (v) => {
                                    if (toggleRow.modelData.stealth) root.controller.stealthMode = v;
                                    else root.controller.blockAllIncoming = v;
                                }
                            }
                        }
                    }
                }
            }

            GlassCard {
                width: parent.width
                padding: 16
                Column {
                    width: parent.width
                    spacing: 8
                    AppText { text: L10n.quickActions; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; color: Brand.text }
                    Repeater {
                        model: [
                            { key: "add", label: L10n.addRule, icon: "assets/icons/check_circle.svg" },
                            { key: "import", label: L10n.importRules, icon: "assets/icons/refresh.svg" },
                            { key: "reset", label: L10n.resetToDefaults, icon: "assets/icons/history.svg" }
                        ]
                        delegate: Rectangle {
                            id: quick
                            // A row of this panel's own literal list: no C++ type names it.
                            required property var modelData
                            objectName: "quick_" + modelData.key
                            width: parent.width
                            height: 40
                            radius: 10
                            color: Brand.faint
                            Row {
                                anchors.left: parent.left
                                anchors.leftMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 10
                                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; source: quick.modelData.icon; color: Brand.navActive }
                                AppText { anchors.verticalCenter: parent.verticalCenter; text: quick.modelData.label; font.pixelSize: TextSize.footnote; color: Brand.text }
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: {
                                    if (quick.modelData.key === "add") root.addRule();
                                    else if (quick.modelData.key === "import") root.controller.importRules();
                                    else root.controller.requestReset();
                                }
                            }
                        }
                    }
                }
            }

            GlassCard {
                width: parent.width
                padding: 16
                Column {
                    width: parent.width
                    spacing: 10
                    AppText { text: L10n.statistics; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; color: Brand.text }
                    Row {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: [
                                { key: "total", value: root.controller.total, label: L10n.totalLabel, tone: Brand.navActive },
                                { key: "allowed", value: root.controller.allowed, label: L10n.allow, tone: Brand.navActive },
                                { key: "denied", value: root.controller.denied, label: L10n.deny, tone: Brand.danger }
                            ]
                            delegate: Rectangle {
                                id: stat
                                // A row of this panel's own literal list: no C++ type names it.
                                required property var modelData
                                objectName: "stat_" + modelData.key
                                width: (parent.width - 16) / 3
                                height: 56
                                radius: 10
                                color: Brand.withOpacity(stat.modelData.tone, 0.1)
                                Column {
                                    anchors.centerIn: parent
                                    // Plain Western digits in every language.
                                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: String(stat.modelData.value); font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold; color: stat.modelData.tone }
                                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: stat.modelData.label; font.pixelSize: TextSize.tiny; color: Brand.text3 }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
