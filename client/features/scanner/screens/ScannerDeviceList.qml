pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Scanner

// The device list: its title with the router button, the filter and sort row, the filter
// panel and one card per device that passes them.
Column {
    id: root
    property DevicesTabController controller: null
    property NetworkTabController network: null
    signal sortWanted()
    readonly property var l: controller ? controller.deviceList : ({})
    spacing: 12

    Item {
        width: parent.width; height: 32
        AppText { anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; text: root.l.title || ""; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
        InkWell {
            objectName: "scannerRouterButton"
            visible: (root.l.routerAddress || "").length > 0
            anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
            width: routerRow.implicitWidth + 16; height: 32
            onTapped: if (root.network) root.network.openRouterAdmin(root.l.routerAddress)
            Row {
                id: routerRow
                anchors.centerIn: parent
                spacing: 4
                AppIcon { source: "assets/icons/wifi_router.svg"; size: 14; color: Brand.navActive }
                AppText { text: root.l.routerLabel || ""; color: Brand.navActive; font.pixelSize: TextSize.footnote }
            }
        }
    }

    // Filters, sort and clear.
    GlassCard {
        width: parent.width
        padding: 0
        Row {
            width: parent.width
            height: 46
            InkWell {
                objectName: "scannerFilterToggle"
                width: (parent.width - (clear.visible ? 47 : 0)) / 2
                height: parent.height
                onTapped: if (root.controller) root.controller.toggleFilters()
                Rectangle { anchors.fill: parent; radius: 14; visible: root.l.filtersOpen === true || root.l.filtersActive === true; color: Brand.withOpacity(Brand.navActive, 0.08) }
                Row {
                    anchors.centerIn: parent
                    spacing: 6
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/filter.svg"; size: 16; color: root.l.filtersActive ? Brand.navActive : Brand.ink }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: root.l.filtersLabel || ""; color: root.l.filtersActive ? Brand.navActive : Brand.ink; font.pixelSize: TextSize.footnote }
                    Rectangle {
                        visible: root.l.filtersActive === true
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18; height: 18; radius: 9; color: Brand.navActive
                        AppText { anchors.centerIn: parent; text: root.l.filterCount || ""; color: Brand.onLime; font.pixelSize: TextSize.tiny; font.weight: Font.Bold }
                    }
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/arrow_down.svg"; size: 12; color: Brand.muted; rotation: root.l.filtersOpen ? 180 : 0; Behavior on rotation { NumberAnimation { duration: 200 } } }
                }
            }
            Rectangle { width: 1; height: 26; anchors.verticalCenter: parent.verticalCenter; color: Brand.border }
            InkWell {
                objectName: "scannerSortButton"
                width: (parent.width - (clear.visible ? 47 : 0)) / 2 - 1
                height: parent.height
                onTapped: root.sortWanted()
                Row {
                    anchors.centerIn: parent
                    spacing: 6
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: root.l.sortAscending ? "assets/icons/arrow_up.svg" : "assets/icons/arrow_down.svg"; size: 14; color: Brand.ink }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: root.l.sortLabel || ""; color: Brand.ink; font.pixelSize: TextSize.footnote; elide: Text.ElideRight }
                }
            }
            Rectangle { visible: clear.visible; width: 1; height: 26; anchors.verticalCenter: parent.verticalCenter; color: Brand.border }
            InkWell {
                id: clear
                objectName: "scannerClearFilters"
                visible: root.l.filtersActive === true
                width: 46; height: parent.height
                onTapped: if (root.controller) root.controller.clearFilters()
                ScannerTile { anchors.centerIn: parent; width: 30; height: 30; iconSize: 14; icon: "assets/icons/clear.svg"; tint: Brand.danger }
            }
        }
    }

    // The filter panel.
    Rectangle {
        objectName: "scannerFilterPanel"
        visible: root.l.filtersOpen === true
        width: parent.width
        height: visible ? panel.height + 24 : 0
        radius: 16
        color: Brand.withOpacity(Brand.navActive, 0.05)
        border.width: 1; border.color: Brand.glassBorder
        Column {
            id: panel
            x: 12; y: 12
            width: parent.width - 24
            spacing: 10
            ScannerSectionHeader { title: root.l.statusLabel || ""; icon: "assets/icons/wifi_router.svg" }
            Row {
                id: statusRow
                width: parent.width
                spacing: 8
                Repeater {
                    model: root.l.statusButtons || []
                    delegate: Rectangle {
                        id: statusButton
                        required property scannerStatusButton modelData
                        objectName: "scannerStatus_" + modelData.key
                        readonly property color tint: Brand.tone(Brand.dark, modelData.role)
                        width: (statusRow.width - 16) / 3; height: 40; radius: 12
                        color: modelData.selected ? Brand.withOpacity(tint, 0.2) : "transparent"
                        border.width: 1
                        border.color: modelData.selected ? Brand.withOpacity(tint, 0.6) : Brand.border
                        Behavior on color { ColorAnimation { duration: 200 } }
                        Row {
                            anchors.centerIn: parent
                            spacing: 5
                            AppIcon { anchors.verticalCenter: parent.verticalCenter; source: statusButton.modelData.icon; size: 14; color: statusButton.modelData.selected ? statusButton.tint : Brand.muted }
                            AppText { anchors.verticalCenter: parent.verticalCenter; text: statusButton.modelData.label; color: statusButton.modelData.selected ? statusButton.tint : Brand.ink; font.pixelSize: TextSize.small; fontSizeMode: Text.HorizontalFit; width: Math.min(implicitWidth, statusButton.width - 30) }
                        }
                        InkWell { anchors.fill: parent; radius: 12; onTapped: if (root.controller) root.controller.toggleStatusFilter(statusButton.modelData.key) }
                    }
                }
            }
            Item {
                width: parent.width; height: 20
                ScannerSectionHeader { title: root.l.typesLabel || ""; icon: "assets/icons/devices.svg" }
                InkWell {
                    visible: (root.l.clearAllLabel || "").length > 0
                    anchors.right: parent.right
                    width: clearAll.implicitWidth + 8; height: 20
                    onTapped: if (root.controller) root.controller.clearTypeFilters()
                    AppText { id: clearAll; anchors.centerIn: parent; text: root.l.clearAllLabel || ""; color: Brand.navActive; font.pixelSize: TextSize.small }
                }
            }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: root.l.types || []
                    delegate: Rectangle {
                        id: typeChip
                        required property scannerTypeChip modelData
                        objectName: "scannerType_" + modelData.type
                        height: 32; width: typeRow.implicitWidth + 20; radius: 16
                        color: modelData.selected ? Brand.withOpacity(Brand.navActive, 0.16) : Brand.faint
                        border.width: modelData.selected ? 1.5 : 1
                        border.color: modelData.selected ? Brand.navActive : Brand.glassBorder
                        Row {
                            id: typeRow
                            anchors.centerIn: parent
                            spacing: 5
                            AppIcon { anchors.verticalCenter: parent.verticalCenter; source: typeChip.modelData.icon; size: 14; color: typeChip.modelData.selected ? Brand.navActive : Brand.muted }
                            AppText { anchors.verticalCenter: parent.verticalCenter; text: typeChip.modelData.label; color: typeChip.modelData.selected ? Brand.navActive : Brand.ink; font.pixelSize: TextSize.small; font.weight: typeChip.modelData.selected ? Font.DemiBold : Font.Normal }
                            Rectangle {
                                visible: typeChip.modelData.selected
                                anchors.verticalCenter: parent.verticalCenter
                                width: 14; height: 14; radius: 7; color: Brand.navActive
                                AppIcon { anchors.centerIn: parent; source: "assets/icons/check.svg"; size: 10; color: Brand.onLime }
                            }
                        }
                        InkWell { anchors.fill: parent; radius: 16; onTapped: if (root.controller) root.controller.toggleTypeFilter(typeChip.modelData.type) }
                    }
                }
            }
        }
    }

    Repeater {
        model: root.controller ? root.controller.deviceCards : null
        delegate: ScannerDeviceCard {
            id: deviceCard
            required property int index
            objectName: "scannerDevice" + index
            width: root.width
            onTapped: if (root.controller) root.controller.openDevice(deviceCard.index)
        }
    }

    Column {
        objectName: "scannerNoResults"
        visible: root.l.noResults === true
        width: parent.width
        spacing: 8
        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/search.svg"; size: 30; color: Brand.muted }
        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: root.l.noResultsText || ""; color: Brand.muted; font.pixelSize: TextSize.body }
        InkWell {
            anchors.horizontalCenter: parent.horizontalCenter
            width: clearText.implicitWidth + 16; height: 32
            onTapped: if (root.controller) root.controller.clearFilters()
            AppText { id: clearText; anchors.centerIn: parent; text: root.l.clearFiltersLabel || ""; color: Brand.navActive; font.pixelSize: TextSize.footnote }
        }
    }
}
