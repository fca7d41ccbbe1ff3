import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.SecurityTools

// The read-only details of one rule, with the way to its editor when it is not a system rule.
ToolDialog {
    id: root
    objectName: "ruleDetails"
    property FirewallRulesController controller: null
    property string ruleId: ""
    // Opens the editor after this dialog has closed.
    // The screen's function that opens the editor: QML names no function type.
    property var openEditor: null
    // No rule without a controller.
    property firewallRuleView none
    readonly property firewallRuleView rule: controller ? controller.ruleDetails(ruleId) : none
    title: rule.name

    Column {
        width: parent.width
        spacing: 10
        AppText { width: parent.width; text: root.rule.description; color: Brand.text3; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap }
        Repeater {
            model: [
                { label: L10n.status, value: root.rule.status },
                { label: L10n.action, value: root.rule.action.toUpperCase() },
                { label: L10n.protocol, value: root.rule.protocol },
                { label: L10n.port, value: root.rule.port },
                { label: L10n.source, value: root.rule.source },
                { label: L10n.destination, value: root.rule.destination },
                { label: L10n.application, value: root.rule.appPath }
            ]
            delegate: Row {
                // A row of this dialog's own literal list: no C++ type names it.
                required property var modelData
                visible: (modelData.value || "").length > 0
                spacing: 8
                AppText { width: 100; text: parent.modelData.label; color: Brand.text3; font.pixelSize: TextSize.footnote }
                AppText { width: 294; text: parent.modelData.value || ""; color: Brand.text; font.pixelSize: TextSize.footnote; wrapMode: Text.WrapAnywhere }
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 12
            ToolChip {
                visible: !root.rule.isSystem
                implicitHeight: 38
                label: L10n.edit
                onTapped: { const id = root.ruleId; const open = root.openEditor; root.close(); if (open) open(id); }
            }
            ToolButton { label: L10n.close; onClicked: root.close() }
        }
    }
}
