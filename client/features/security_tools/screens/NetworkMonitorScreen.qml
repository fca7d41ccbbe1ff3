import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.SecurityTools

// The network monitor: rates, the 60-second graph, session totals and counts at the side;
// the connections or processes with their details panel, over a NetworkMonitorController.
Item {
    id: root
    objectName: "networkMonitorScreen"
    property AppShell shell: null
    property GlassFeedbackHost feedback: null
    property NetworkMonitorController controller: NetworkMonitorController { language: L10n.localeName }
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Connections {
        target: root.controller
        function onMessageShown(text, type) { if (root.feedback) root.feedback.showGlassSnackBar(text, type); }
        function onConfirmRequested(action, subject, title, message, confirmLabel) {
            if (!root.feedback) return;
            root.feedback.showGlassConfirmDialog(title, message, "assets/icons/danger.svg", confirmLabel, L10n.cancel,
                                                 { isDangerous: true },
                                                 function(yes) { root.controller.confirmed(action, subject, yes); });
        }
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    NetworkSidePanel {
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
        anchors.right: details.visible ? details.left : parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        ToolBanner {
            id: banner
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 16
        }
        Row {
            id: tabs
            anchors.top: banner.bottom
            anchors.topMargin: 12
            anchors.left: parent.left
            anchors.leftMargin: 16
            spacing: 8
            Repeater {
                model: root.controller.tabs
                delegate: Item {
                    id: tab
                    required property networkTab modelData
                    readonly property color tone: modelData.current ? Brand.navActive : Brand.text3
                    objectName: "networkTab_" + modelData.value
                    width: tabRow.implicitWidth + 24
                    height: 44
                    Row {
                        id: tabRow
                        anchors.centerIn: parent
                        spacing: 8
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 18; color: tab.tone; source: tab.modelData.value === "connections" ? "assets/icons/cable.svg" : "assets/icons/grid.svg" }
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: tab.modelData.label; font.pixelSize: TextSize.body; font.weight: tab.modelData.current ? Font.Bold : Font.Normal; color: tab.tone }
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.max(22, tabBadge.implicitWidth + 12)
                            height: 20
                            radius: 10
                            color: Brand.withOpacity(tab.tone, 0.2)
                            AppText { id: tabBadge; objectName: "networkTabBadge"; anchors.centerIn: parent; text: tab.modelData.badge; font.pixelSize: TextSize.caption; font.weight: Font.Bold; color: tab.tone }
                        }
                    }
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 3; color: Brand.navActive; visible: tab.modelData.current }
                    MouseArea { anchors.fill: parent; onClicked: () => root.controller.selectTab(tab.modelData.value) }
                }
            }
        }
        Row {
            id: toolbar
            anchors.top: tabs.bottom
            anchors.topMargin: 8
            anchors.left: parent.left
            anchors.leftMargin: 16
            spacing: 8
            visible: root.controller.tab === "connections"
            ToolTextField {
                objectName: "connectionSearch"
                anchors.verticalCenter: parent.verticalCenter
                // Narrower beside the details panel, so the chips stay in view.
                width: Math.max(120, Math.min(240, main.width - 32 - toolbar.spacing - chips.implicitWidth))
                hint: L10n.searchConnections
                onTextChanged: root.controller.setSearchQuery(text)
            }
            Row {
                id: chips
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Repeater {
                    model: root.controller.filterChips
                    delegate: ToolChip {
                        id: chip
                        required property networkFilterChip modelData
                        objectName: "filter_" + modelData.value
                        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                        label: modelData.label
                        badge: modelData.badge
                        chosen: modelData.chosen
                        alert: modelData.alert
                        onTapped: () => root.controller.tapFilterChip(chip.modelData.value)
                    }
                }
            }
        }
        ListView {
            id: list
            objectName: "connectionList"
            anchors.top: toolbar.bottom
            anchors.topMargin: 12
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            clip: true
            spacing: 8
            model: root.controller.tab === "connections" ? root.controller.connections : root.controller.processes
            delegate: NetworkRow {
                id: row
                // A connection or a process, as the row's entry.
                required property var modelData
                width: parent ? parent.width : 0
                entry: modelData
                onTapped: () => {
                    if (row.modelData.id !== undefined) root.controller.tapConnection(row.modelData.id);
                    else root.controller.openProcess(row.modelData.name);
                }
            }
        }
        Column {
            objectName: "noConnections"
            anchors.centerIn: list
            visible: list.count === 0
            spacing: 12
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 56; source: "assets/icons/cable.svg"; color: Brand.text3 }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noConnectionsFound; color: Brand.text3; font.pixelSize: TextSize.callout }
        }
    }

    NetworkDetailsPanel {
        id: details
        objectName: "connectionDetails"
        width: 350
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        visible: root.controller.hasSelection
        connection: root.controller.selected
        sections: root.controller.detailSections
        onCloseRequested: root.controller.closeDetails()
        onKillRequested: root.controller.requestKill()
        onBlockRequested: root.controller.requestBlock()
    }
}
