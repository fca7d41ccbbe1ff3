pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The Streaming tab: the filter card, then the services grouped under region headers, or one
// flat list while a query or a region narrows it.
DnsTabPage {
    id: root
    objectName: "dnsStreamingTab"
    readonly property var sections: ready ? controller.streamingSections : []

    GlassCard {
        objectName: "dnsStreamingFilter"
        width: parent.width
        height: filterColumn.implicitHeight + 28
        padding: 14
        Column {
            id: filterColumn
            width: parent.width
            spacing: 12
            DnsQuickActions { width: parent.width; count: root.ready ? root.controller.streamingCount : ""; controller: root.controller; regional: false }
            Item {
                width: parent.width
                height: 36
                Row {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/globe.svg"; size: 14; color: Brand.muted }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.filterByRegion; color: Brand.muted; font.pixelSize: TextSize.caption; font.weight: Font.Bold; font.letterSpacing: Brand.track(1.2) }
                }
                Rectangle {
                    id: regionButton
                    objectName: "dnsRegionButton"
                    readonly property bool chosen: root.ready && root.controller.regionButton.selected
                    anchors.right: parent.right
                    width: regionRow.implicitWidth + 20
                    height: 36
                    radius: 12
                    color: chosen ? Brand.withOpacity(Brand.navActive, 0.14) : Brand.faint
                    border.width: chosen ? 1 : 0
                    border.color: Brand.navActive
                    Row {
                        id: regionRow
                        anchors.centerIn: parent
                        spacing: 6
                        AppIcon { visible: regionButton.chosen; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/flag.svg"; size: 14; color: Brand.navActive }
                        AppText { objectName: "dnsRegionButtonText"; anchors.verticalCenter: parent.verticalCenter; text: root.ready ? root.controller.regionButton.text : ""; color: regionButton.chosen ? Brand.navActive : Brand.muted; font.pixelSize: TextSize.footnote; font.weight: regionButton.chosen ? Font.Bold : Font.Normal }
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/chevron_down.svg"; size: 14; color: regionButton.chosen ? Brand.navActive : Brand.muted }
                    }
                    MouseArea { anchors.fill: parent; onClicked: root.screen.openSheet(regionPicker, { controller: root.controller }) }
                }
            }
        }
    }
    DnsEmptyState {
        objectName: "dnsStreamingEmpty"
        width: parent.width
        visible: root.ready && root.sections.length === 0
        icon: root.ready && root.controller.streamingGrouped ? "assets/icons/play_circle.svg" : "assets/icons/search_off.svg"
        title: root.ready && root.controller.streamingGrouped ? L10n.noStreamingServices : L10n.noServicesFound
        subtitle: root.ready && root.controller.streamingGrouped ? L10n.streamingServicesNotAvailable : L10n.tryAdjustingFilters
    }
    Repeater {
        model: root.sections
        delegate: Column {
            id: section
            required property var modelData
            required property int index
            objectName: "dnsStreamingSection" + index
            width: parent ? parent.width : 0
            spacing: 12
            AppText { objectName: "dnsRegionHeader"; width: parent.width; visible: section.modelData.header.length > 0; text: section.modelData.header; color: Brand.muted; font.pixelSize: TextSize.small; font.weight: Font.Bold; font.letterSpacing: Brand.track(1) }
            Repeater {
                model: section.modelData.cards
                delegate: GlassCard {
                    id: card
                    required property var modelData
                    objectName: "dnsStreamingCard_" + modelData.id
                    width: section.width
                    height: cardColumn.implicitHeight + 28
                    padding: 14
                    Column {
                        id: cardColumn
                        width: parent.width
                        spacing: 10
                        Item {
                            width: parent.width
                            height: 44
                            DnsLogo { id: logo; anchors.left: parent.left; logo: card.modelData.logo }
                            Column {
                                anchors.left: logo.right; anchors.leftMargin: 12
                                anchors.right: toggle.left; anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                AppText { width: parent.width; text: card.modelData.name; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; elide: Text.ElideRight }
                                AppText { width: parent.width; visible: text.length > 0; text: card.modelData.description; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight; maximumLineCount: 1 }
                            }
                            GlassSwitch {
                                id: toggle
                                objectName: "dnsStreamingSwitch"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                compact: true; tapMargin: 6
                                checked: card.modelData.enabled
                                onToggled: (on) => root.controller.setStreamingEnabled(card.modelData.id, on)
                            }
                        }
                        Flow {
                            width: parent.width
                            spacing: 6
                            visible: card.modelData.chips.length > 0
                            Repeater {
                                model: card.modelData.chips
                                delegate: Rectangle {
                                    id: chip
                                    required property var modelData
                                    objectName: "dnsRegionChip_" + modelData.code
                                    width: chipText.implicitWidth + 14
                                    height: 26
                                    radius: 8
                                    opacity: !card.modelData.selector || modelData.selected ? 1 : 0.4
                                    color: modelData.selected ? Brand.withOpacity(Brand.navActive, 0.16) : Brand.faint
                                    Behavior on opacity { NumberAnimation { duration: 150 } }
                                    AppText {
                                        id: chipText
                                        anchors.centerIn: parent
                                        text: chip.modelData.flag + " " + chip.modelData.code
                                        color: chip.modelData.selected ? Brand.navActive : (card.modelData.selector ? Brand.ink : Brand.muted)
                                        font.pixelSize: TextSize.caption
                                        font.weight: chip.modelData.selected ? Font.Bold : Font.Normal
                                    }
                                    MouseArea {
                                        anchors.fill: parent
                                        enabled: card.modelData.selector
                                        onClicked: root.controller.chooseStreamingRegion(card.modelData.id, chip.modelData.code)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    Component { id: regionPicker; DnsRegionPicker {} }
}
