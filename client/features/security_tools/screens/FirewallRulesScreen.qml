import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.SecurityTools

// The firewall rules tool: a side panel (status, default policies, quick actions,
// statistics) and the rule lists with their toolbar, over a FirewallRulesController.
Item {
    id: root
    objectName: "firewallRulesScreen"
    property AppShell shell: null
    property GlassFeedbackHost feedback: null
    property FirewallRulesController controller: FirewallRulesController { language: L10n.localeName }
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Connections {
        target: root.controller
        function onMessageShown(text, type) { if (root.feedback) root.feedback.showGlassSnackBar(text, type); }
        function onDetailsRequested(id) { root.openDetails(id); }
        function onConfirmRequested(action, id, title, message, confirmLabel, dangerous) {
            if (!root.feedback) return;
            root.feedback.showGlassConfirmDialog(title, message, "assets/icons/shield.svg", confirmLabel, L10n.cancel,
                                                 { isDangerous: dangerous, confirmColor: dangerous ? undefined : Brand.brandPink },
                                                 function(yes) { root.controller.confirmed(action, id, yes); });
        }
    }
    function openEditor(id) { editor.createObject(root, { controller: root.controller, ruleId: id }); }
    function openDetails(id) {
        details.createObject(root, { controller: root.controller, ruleId: id, openEditor: root.openEditor });
    }
    Component { id: editor; FirewallRuleEditor {} }
    Component { id: details; FirewallRuleDetails {} }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    FirewallSidePanel {
        id: side
        width: 300
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        controller: root.controller
        onBack: if (root.shell) root.shell.navigator.pop()
        onAddRule: root.openEditor("")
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
        Row {
            id: tabs
            objectName: "firewallTabs"
            anchors.top: banner.bottom
            anchors.topMargin: 12
            anchors.left: parent.left
            anchors.leftMargin: 16
            spacing: 8
            Repeater {
                model: [
                    { label: L10n.inbound, icon: "assets/icons/expand_more.svg", current: root.controller.tab === 0,
                      badge: RtlHelper.formatNumber(L10n.localeName, root.controller.tabCounts[0]) },
                    { label: L10n.outbound, icon: "assets/icons/expand_less.svg", current: root.controller.tab === 1,
                      badge: RtlHelper.formatNumber(L10n.localeName, root.controller.tabCounts[1]) },
                    { label: L10n.applications, icon: "assets/icons/widget.svg", current: root.controller.tab === 2,
                      badge: RtlHelper.formatNumber(L10n.localeName, root.controller.tabCounts[2]) }
                ]
                delegate: Item {
                    id: tab
                    // A row of this screen's own literal list: no C++ type names it.
                    required property var modelData
                    required property int index
                    readonly property bool current: modelData.current
                    objectName: "firewallTab" + index
                    width: tabRow.implicitWidth + 24
                    height: 44
                    Row {
                        id: tabRow
                        anchors.centerIn: parent
                        spacing: 6
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; source: tab.modelData.icon; color: tab.current ? Brand.navActive : Brand.text3 }
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: tab.modelData.label; font.pixelSize: TextSize.body; font.weight: tab.current ? Font.DemiBold : Font.Normal; color: tab.current ? Brand.text : Brand.text3 }
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.max(20, badge.implicitWidth + 10); height: 18; radius: 9
                            color: Brand.withOpacity(Brand.navActive, 0.15)
                            AppText { id: badge; anchors.centerIn: parent; text: tab.modelData.badge; font.pixelSize: TextSize.caption; color: Brand.navActive }
                        }
                    }
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 3; color: Brand.navActive; visible: tab.current }
                    MouseArea { anchors.fill: parent; onClicked: () => root.controller.selectTab(tab.index) }
                }
            }
        }
        FirewallToolbar {
            id: toolbar
            anchors.top: tabs.bottom
            anchors.topMargin: 8
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            controller: root.controller
            onAddRule: root.openEditor("")
            z: 5
        }
        ListView {
            id: list
            objectName: "ruleList"
            anchors.top: toolbar.bottom
            anchors.topMargin: 12
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            clip: true
            spacing: 8
            model: root.controller.rules
            delegate: FirewallRuleRow {
                id: row
                required property firewallRuleView modelData
                width: parent ? parent.width : 0
                rule: modelData
                selectionMode: modelData.selectionMode
                onTapped: () => root.controller.tapRule(row.modelData.id)
                onLongPressed: () => root.controller.longPressRule(row.modelData.id)
                onCheckedChanged: (checked) => root.controller.setRuleChecked(row.modelData.id, checked)
                onEnabledToggled: (enabled) => root.controller.setRuleEnabled(row.modelData.id, enabled)
                onMenuRequested: (anchor) => rowMenu.openFor(row.modelData, anchor)
            }
        }
        Column {
            objectName: "noRules"
            anchors.centerIn: list
            visible: list.count === 0
            spacing: 12
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 56; source: "assets/icons/shield.svg"; color: Brand.text3 }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noRulesFound; color: Brand.text3; font.pixelSize: TextSize.callout }
            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "+ " + L10n.addARule
                color: Brand.navActive
                font.pixelSize: TextSize.body
                MouseArea { anchors.fill: parent; onClicked: root.openEditor("") }
            }
        }
    }

    // A tap beside the open row menu closes it and reaches nothing beneath.
    MouseArea {
        objectName: "rowMenuDismiss"
        anchors.fill: parent
        z: 49
        visible: rowMenu.visible
        onClicked: rowMenu.close()
    }
    // The row menu: edit, duplicate and delete, or only duplicate for a system rule. It holds the
    // focus while open, so Escape closes it instead of leaving the page.
    Rectangle {
        id: rowMenu
        objectName: "rowMenu"
        property firewallRuleView rule
        visible: false
        z: 50
        Keys.onShortcutOverride: (event) => { event.accepted = event.key === Qt.Key_Escape; }
        Keys.onEscapePressed: rowMenu.close()
        function close() {
            rowMenu.visible = false;
            root.forceActiveFocus();
        }
        width: 180
        height: menuColumn.implicitHeight
        radius: 10
        color: Brand.surface
        border.color: Brand.border
        function openFor(rule, anchor) {
            rowMenu.rule = rule;
            const p = anchor.mapToItem(root, 0, anchor.height);
            rowMenu.x = Math.min(p.x, root.width - width - 8);
            rowMenu.y = Math.min(p.y, root.height - height - 8);
            rowMenu.visible = true;
            rowMenu.forceActiveFocus();
        }
        Column {
            id: menuColumn
            width: parent.width
            Repeater {
                model: rowMenu.rule.isSystem ? ["duplicate"] : ["edit", "duplicate", "delete"]
                delegate: Item {
                    id: entry
                    required property string modelData
                    objectName: "rowMenu_" + modelData
                    width: 180
                    height: 48
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 16
                        text: entry.modelData === "edit" ? L10n.edit : (entry.modelData === "delete" ? L10n.delete_ : L10n.duplicate)
                        color: entry.modelData === "delete" ? Brand.danger : Brand.text
                        font.pixelSize: TextSize.body
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: () => {
                            const id = rowMenu.rule.id;
                            rowMenu.close();
                            if (entry.modelData === "edit") root.openEditor(id);
                            else if (entry.modelData === "delete") root.controller.requestDelete(id);
                            else root.controller.duplicateRule(id);
                        }
                    }
                }
            }
        }
    }
}
