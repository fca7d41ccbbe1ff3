import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.SecurityTools

// The rule editor: its working values live here until a save the controller accepts.
ToolDialog {
    id: root
    objectName: "ruleEditor"
    property FirewallRulesController controller: null
    property string ruleId: ""
    // No opening values without a controller.
    property firewallDraftView none
    property firewallDraftView draft: controller ? controller.draftFor(ruleId) : none
    property bool outbound: draft.outbound
    property string protocol: draft.protocol || "TCP"
    property string action: draft.action || "allow"
    title: draft.editing ? L10n.editRule : L10n.addNewRule

    Column {
        width: parent.width
        spacing: 14
        ToolTextField { id: name; objectName: "ruleName"; width: parent.width; label: L10n.ruleName; hint: L10n.ruleNameHint; text: root.draft.name }
        ToolTextField { id: details; width: parent.width; label: L10n.details; hint: L10n.optionalDescription; text: root.draft.description }
        Column {
            visible: !root.draft.editing
            spacing: 6
            AppText { text: L10n.direction; font.pixelSize: TextSize.small; color: Brand.text3 }
            Row {
                spacing: 8
                ToolChip { label: L10n.inbound; chosen: !root.outbound; onTapped: root.outbound = false }
                ToolChip { objectName: "directionOutbound"; label: L10n.outbound; chosen: root.outbound; onTapped: root.outbound = true }
            }
        }
        Column {
            spacing: 6
            AppText { text: L10n.protocol; font.pixelSize: TextSize.small; color: Brand.text3 }
            Row {
                spacing: 8
                Repeater {
                    model: [
                        { value: "TCP", chosen: root.protocol === "TCP" },
                        { value: "UDP", chosen: root.protocol === "UDP" },
                        { value: "TCP/UDP", chosen: root.protocol === "TCP/UDP" }
                    ]
                    delegate: ToolChip {
                        id: protocolChip
                        // A row of this editor's own literal list: no C++ type names it.
                        required property var modelData
                        label: modelData.value
                        chosen: modelData.chosen
                        onTapped: () => { root.protocol = protocolChip.modelData.value; }
                    }
                }
            }
        }
        ToolTextField { id: port; width: parent.width; label: L10n.port; hint: L10n.portHint; text: root.draft.port }
        AppText { text: L10n.action; font.pixelSize: TextSize.small; color: Brand.text3 }
        Row {
            width: parent.width
            spacing: 10
            Repeater {
                model: [{ value: "allow", chosen: root.action === "allow" }, { value: "deny", chosen: root.action === "deny" }]
                delegate: Rectangle {
                    id: option
                    // A row of this editor's own literal list: no C++ type names it.
                    required property var modelData
                    readonly property bool chosen: modelData.chosen
                    readonly property color tone: (modelData.value === "allow" ? Brand.navActive : Brand.danger)
                    width: 195
                    height: 44
                    radius: 10
                    color: chosen ? Brand.withOpacity(tone, 0.12) : "transparent"
                    border.width: chosen ? 2 : 1
                    border.color: chosen ? tone : Brand.border
                    AppText {
                        anchors.centerIn: parent
                        text: option.modelData.value === "allow" ? L10n.allow : L10n.deny
                        font.weight: option.chosen ? Font.Bold : Font.Normal
                        color: option.chosen ? option.tone : Brand.text3
                    }
                    MouseArea { anchors.fill: parent; onClicked: () => { root.action = option.modelData.value; } }
                }
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 12
            ToolChip { label: L10n.cancel; implicitHeight: 38; onTapped: root.close() }
            ToolButton {
                objectName: "ruleSave"
                label: root.draft.editing ? L10n.saveChanges : L10n.addRule
                onClicked: {
                    const saved = root.controller.saveDraft({ name: name.text, description: details.text, port: port.text,
                                                              protocol: root.protocol, action: root.action,
                                                              outbound: root.outbound }, root.ruleId);
                    if (saved) root.close();
                }
            }
        }
    }
}
