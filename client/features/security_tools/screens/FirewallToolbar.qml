import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.SecurityTools

// Search, the two filters, and either the count with "Add Rule" or the bulk actions.
Item {
    id: root
    property FirewallRulesController controller: null
    signal addRule()
    readonly property bool bulk: controller.selectionMode && controller.selectedCount > 0
    implicitHeight: 44

    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        ToolTextField {
            id: search
            objectName: "ruleSearch"
            anchors.verticalCenter: parent.verticalCenter
            width: 250
            hint: L10n.searchRules
            onTextChanged: root.controller.searchQuery = text
        }
        ToolFilterMenu {
            objectName: "actionFilter"
            anchors.verticalCenter: parent.verticalCenter
            label: L10n.action
            values: ["all", "allow", "deny"]
            value: root.controller.filterAction
            onChosen: (v) => root.controller.filterAction = v
        }
        ToolFilterMenu {
            objectName: "protocolFilter"
            anchors.verticalCenter: parent.verticalCenter
            label: L10n.protocol
            values: ["all", "TCP", "UDP"]
            value: root.controller.filterProtocol
            onChosen: (v) => root.controller.filterProtocol = v
        }
    }
    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        visible: !root.bulk
        AppText { anchors.verticalCenter: parent.verticalCenter; objectName: "ruleCount"; text: L10n.nRules(root.controller.rules.length); color: Brand.text3; font.pixelSize: TextSize.footnote }
        ToolButton { objectName: "toolbarAddRule"; label: "+ " + L10n.addRule; onClicked: root.addRule() }
    }
    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        visible: root.bulk
        AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.nSelected(root.controller.selectedCount); color: Brand.text; font.pixelSize: TextSize.footnote }
        ToolChip { objectName: "bulkEnable"; label: L10n.enableSelected; chosen: true; onTapped: root.controller.bulkSetEnabled(true) }
        ToolChip { objectName: "bulkDisable"; label: L10n.disableSelected; chosen: true; tone: Brand.pinkInk; onTapped: root.controller.bulkSetEnabled(false) }
        ToolChip { objectName: "bulkDelete"; label: L10n.deleteSelected; chosen: true; tone: Brand.danger; onTapped: root.controller.requestBulkDelete() }
        ToolChip { objectName: "bulkCancel"; label: L10n.cancel; onTapped: root.controller.cancelSelection() }
    }
}
