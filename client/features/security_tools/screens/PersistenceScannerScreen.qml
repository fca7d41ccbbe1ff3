pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.SecurityTools

// The persistence scanner: the scan card, summary and categories at the side; the filters
// and the findings, or the empty state, in the main pane, over a PersistenceScannerController.
Item {
    id: root
    objectName: "persistenceScannerScreen"
    property AppShell shell: null
    property GlassFeedbackHost feedback: null
    property PersistenceScannerController controller: PersistenceScannerController {}
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName }
    Connections {
        target: root.controller
        function onMessageShown(text, type) { if (root.feedback) root.feedback.showGlassSnackBar(text, type); }
    }
    function openDetails(entry) { details.createObject(root, { controller: root.controller, entry: entry }); }
    Component { id: details; PersistenceItemDetails {} }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    PersistenceSidePanel {
        id: side
        width: 320
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        controller: root.controller
        onBack: if (root.shell) root.shell.navigator.pop()
    }

    Item {
        id: main
        anchors.left: side.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        ToolBanner {
            id: banner
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 16
        }
        Item {
            id: toolbar
            z: 5
            anchors.top: banner.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: 60
            Row {
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                ToolFilterMenu {
                    objectName: "severityFilter"
                    label: L10n.severity
                    values: root.controller.severityValues
                    texts: root.controller.severityTexts
                    value: root.controller.severityFilter
                    onChosen: value => root.controller.setSeverityFilter(value)
                }
                ToolFilterMenu {
                    objectName: "categoryFilter"
                    label: L10n.category
                    menuWidth: 200
                    values: root.controller.categoryValues
                    texts: root.controller.categoryTexts
                    value: root.controller.categoryFilter
                    onChosen: value => root.controller.setCategoryFilter(value)
                }
                ToolChip {
                    objectName: "threatsOnly"
                    label: "⚠ " + L10n.threatsOnly
                    chosen: root.controller.threatsOnly
                    tone: Brand.danger
                    onTapped: root.controller.toggleThreatsOnly()
                }
            }
            AppText {
                objectName: "itemCount"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                visible: root.controller.scanComplete
                text: root.controller.itemCountText
                color: Brand.text3
                font.pixelSize: TextSize.footnote
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Brand.border }
        }

        PersistenceEmptyState {
            objectName: "persistenceEmpty"
            anchors.top: toolbar.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            visible: root.controller.content === "empty"
            controller: root.controller
        }
        Column {
            objectName: "persistenceNoMatch"
            anchors.centerIn: grid
            spacing: 12
            visible: root.controller.content === "noMatch"
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 56; source: "assets/icons/check_circle.svg"; color: Brand.text3 }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noItemsMatchFilters; color: Brand.text3; font.pixelSize: TextSize.callout }
        }
        GridView {
            id: grid
            objectName: "persistenceResults"
            readonly property int columns: root.controller.columnsForWidth(root.width)
            anchors.top: toolbar.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 16
            visible: root.controller.content === "grid"
            clip: true
            cellWidth: width / columns
            cellHeight: (cellWidth - 16) / 1.8 + 16
            model: root.controller.items
            delegate: Item {
                id: cell
                required property persistenceItemView modelData
                width: grid.cellWidth
                height: grid.cellHeight
                PersistenceResultCard {
                    objectName: "finding_" + cell.modelData.serial
                    width: parent.width - 16
                    height: parent.height - 16
                    entry: cell.modelData
                    onTapped: root.openDetails(cell.modelData)
                }
            }
        }
    }
}
