pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Security

// The feed tab above its cards: the figures, the search and filter bar, the filter panel, and
// the loading, error and empty states.
Column {
    id: root
    property ThreatFeedController controller: null
    bottomPadding: 12
    spacing: 14
    Row {
        id: figures
        width: parent.width
        spacing: 10
        Repeater {
            model: root.controller !== null ? root.controller.statTiles : []
            delegate: SecurityTile {
                required property securityStatTile modelData
                width: (figures.width - 20) / 3
                icon: modelData.icon
                tone: Brand.tone(Brand.dark, modelData.tone)
                value: modelData.value
                label: modelData.label
            }
        }
    }
    Item {
        width: parent.width
        height: 48
        SecurityField {
            objectName: "threatSearch"
            anchors.left: parent.left
            anchors.right: filterButton.left
            anchors.rightMargin: 10
            hint: L10n.searchThreats
            text: root.controller !== null ? root.controller.searchText : ""
            onEdited: text => root.controller.searchText = text
        }
        Rectangle {
            id: filterButton
            objectName: "threatFilterButton"
            anchors.right: parent.right
            width: 48; height: 48; radius: 14
            readonly property bool active: root.controller !== null && root.controller.activeFilterCount > 0
            color: root.controller !== null && (root.controller.showFilters || active) ? Brand.withOpacity(Brand.navActive, 0.14) : Brand.glassFill
            border.color: active ? Brand.navActive : Brand.glassBorder
            AppIcon { anchors.centerIn: parent; source: TintedIcon.path("sliders"); size: 20; color: filterButton.active ? Brand.navActive : Brand.muted }
            Rectangle {
                visible: filterButton.active
                anchors.right: parent.right; anchors.top: parent.top; anchors.margins: -4
                width: 18; height: 18; radius: 9
                color: Brand.navActive
                AppText { anchors.centerIn: parent; text: root.controller !== null ? String(root.controller.activeFilterCount) : ""; color: Brand.contentOn(Brand.navActive); font.pixelSize: TextSize.tiny; font.weight: Font.Bold }
            }
            MouseArea { anchors.fill: parent; onClicked: root.controller.showFilters = !root.controller.showFilters }
        }
    }
    GlassCard {
        objectName: "threatFilterPanel"
        width: parent.width
        padding: 14
        visible: root.controller !== null && root.controller.showFilters
        Column {
            width: parent.width
            spacing: 10
            AppText { text: L10n.severityLabel; color: Brand.muted; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: root.controller !== null ? root.controller.severityChips : []
                    delegate: Rectangle {
                        id: severityChip
                        required property threatSeverityChip modelData
                        readonly property bool selected: root.controller.selectedSeverity === modelData.value
                        objectName: "severityChip_" + modelData.value
                        width: severityText.implicitWidth + 24; height: 32; radius: 16
                        color: selected ? Brand.withOpacity(modelData.color, 0.3) : "transparent"
                        border.color: selected ? modelData.color : Brand.border
                        AppText { id: severityText; anchors.centerIn: parent; text: severityChip.modelData.label; color: severityChip.selected ? "white" : severityChip.modelData.color; font.pixelSize: TextSize.small; font.weight: severityChip.selected ? Font.Bold : Font.Medium }
                        MouseArea { anchors.fill: parent; onClicked: root.controller.toggleSeverity(severityChip.modelData.value) }
                    }
                }
            }
            AppText { text: L10n.indicatorTypeLabel; color: Brand.muted; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: root.controller !== null ? root.controller.typeChips : []
                    delegate: Rectangle {
                        id: typeChip
                        required property threatOption modelData
                        readonly property bool selected: root.controller.selectedType === modelData.value
                        readonly property color tone: selected ? Brand.navActive : Brand.muted
                        objectName: "typeChip_" + modelData.value
                        width: typeRow.implicitWidth + 24; height: 32; radius: 16
                        color: selected ? Brand.withOpacity(Brand.navActive, 0.14) : "transparent"
                        border.color: selected ? Brand.navActive : Brand.border
                        Row {
                            id: typeRow
                            anchors.centerIn: parent
                            spacing: 6
                            AppIcon { anchors.verticalCenter: parent.verticalCenter; source: TintedIcon.path(typeChip.modelData.icon); size: 14; color: typeChip.tone }
                            AppText { anchors.verticalCenter: parent.verticalCenter; text: typeChip.modelData.label; color: typeChip.tone; font.pixelSize: TextSize.small }
                        }
                        MouseArea { anchors.fill: parent; onClicked: root.controller.toggleType(typeChip.modelData.value) }
                    }
                }
            }
            AppText {
                objectName: "threatClearFilters"
                visible: root.controller !== null && root.controller.activeFilterCount > 0
                text: L10n.clearFilters; color: Brand.danger; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold
                MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.controller.clearFilters() }
            }
        }
    }
    // The states without a list.
    Column {
        objectName: "threatFeedLoading"
        width: parent.width
        topPadding: 40
        spacing: 12
        visible: root.controller !== null && root.controller.feedState === "loading"
        GlassSpinner { anchors.horizontalCenter: parent.horizontalCenter; width: 30; height: 30; color: Brand.navActive }
        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.loadingThreatIntelligence; color: Brand.muted; font.pixelSize: TextSize.footnote }
    }
    Column {
        objectName: "threatFeedError"
        width: parent.width
        topPadding: 40
        spacing: 12
        visible: root.controller !== null && root.controller.feedState === "error"
        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: TintedIcon.path("error_outline"); size: 40; color: Brand.danger }
        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: root.controller !== null ? root.controller.error : ""; color: Brand.ink; font.pixelSize: TextSize.body; wrapMode: Text.WordWrap; maximumLineCount: 12 }
        SecurityButton { objectName: "threatFeedRetry"; anchors.horizontalCenter: parent.horizontalCenter; width: 160; icon: "refresh"; label: L10n.retry; onClicked: root.controller.refresh() }
    }
    Column {
        objectName: "threatFeedEmpty"
        width: parent.width
        topPadding: 40
        spacing: 12
        visible: root.controller !== null && root.controller.feedState === "empty"
        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: TintedIcon.path("search_off"); size: 40; color: Brand.muted }
        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: root.controller !== null && root.controller.searchText.length > 0 ? L10n.noThreatsMatchSearch : L10n.noThreatsFoundLabel; color: Brand.ink; font.pixelSize: TextSize.body }
        SecurityButton {
            objectName: "threatFeedEmptyClear"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 180
            outlined: true
            visible: root.controller !== null && (root.controller.searchText.length > 0 || root.controller.activeFilterCount > 0)
            label: L10n.clearFilters
            onClicked: root.controller.clearSearchAndFilters()
        }
    }
}
