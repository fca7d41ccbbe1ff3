pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import BrelmX.Ui
import BrelmX.L10n

// One port-forward rule: protocol, external and internal port, description, status and its
// switch, over a bar with copy and delete.
GlassCard {
    id: root
    // A map of "id", "protocol", "external", "internal", "description", "badge", "enabled" and
    // "deleteMessage".
    property var rule: ({})
    signal toggled(var id, bool enabled)
    signal copied(var id)
    signal deleted(var id, string message)
    objectName: "allocationRule_" + root.rule.id
    padding: 0
    Column {
        width: parent.width
        Item {
            width: parent.width
            height: 84
            GlassPill {
                id: protocolChip
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                height: 28; radius: 8
                outlineOpacity: 0
                text: root.rule.protocol || ""
                font.weight: Font.Bold
            }
            Column {
                anchors.left: protocolChip.right
                anchors.leftMargin: 12
                anchors.right: end.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Row {
                    anchors.left: parent.left
                    spacing: 6
                    AppText { objectName: "ruleExternal"; text: root.rule.external || ""; textStyle: "mono"; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold }
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/arrow_right.svg"; size: 16; color: Brand.muted }
                    AppText { objectName: "ruleInternal"; text: root.rule.internal || ""; textStyle: "mono"; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold }
                }
                AppText {
                    objectName: "ruleDescription"
                    width: parent.width
                    visible: text.length > 0
                    text: root.rule.description || ""
                    color: Brand.muted
                    font.pixelSize: TextSize.small
                }
            }
            Column {
                id: end
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                StaticIpStatusBadge { anchors.right: parent.right; badge: root.rule.badge }
                Switch {
                    objectName: "ruleSwitch"
                    anchors.right: parent.right
                    checked: root.rule.enabled === true
                    // The switch shows the stored state: a change goes to the provider, and the
                    // reload sets it.
                    onToggled: { const wanted = checked; checked = Qt.binding(() => root.rule.enabled === true); root.toggled(root.rule.id, wanted); }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Brand.faint }
        Row {
            width: parent.width
            height: 44
            Repeater {
                model: [
                    { name: "ruleCopy", icon: "copy", label: L10n.copy, danger: false },
                    { name: "ruleDelete", icon: "trash", label: L10n.delete_, danger: true }
                ]
                delegate: Item {
                    id: action
                    required property var modelData
                    required property int index
                    objectName: action.modelData.name
                    width: parent ? parent.width / 2 : 0
                    height: 44
                    readonly property color tint: action.modelData.danger ? Brand.danger : Brand.muted
                    Rectangle { visible: action.index === 1; width: 1; height: parent.height - 16; anchors.verticalCenter: parent.verticalCenter; color: Brand.faint }
                    Row {
                        anchors.centerIn: parent
                        spacing: 6
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/" + action.modelData.icon + ".svg"; size: 16; color: action.tint }
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: action.modelData.label; color: action.tint; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: action.index === 0 ? root.copied(root.rule.id) : root.deleted(root.rule.id, root.rule.deleteMessage)
                    }
                }
            }
        }
    }
}
