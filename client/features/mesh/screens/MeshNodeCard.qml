pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// One node: its kind and place, whether it is online, its three live figures and, when it can
// earn, what it earned and its mining switch, which shows the record's position.
GlassCard {
    id: root
    // The node's row of the controller's node cards.
    required property int position
    required property string icon
    required property string title
    required property string subtitle
    required property bool online
    required property string connections
    required property string speed
    required property string served
    required property bool canEarn
    required property string earned
    required property bool mining
    signal miningSwitched(bool enabled)
    padding: 14
    Column {
        width: parent.width
        spacing: 12
        Row {
            width: parent.width
            spacing: 12
            MeshTile { anchors.verticalCenter: parent.verticalCenter; icon: root.icon; tint: root.online ? Brand.navActive : Brand.inactive; solid: root.online }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 52 - status.width - 12
                AppText { width: parent.width; text: root.title; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold; elide: Text.ElideRight }
                AppText { width: parent.width; text: root.subtitle; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
            }
            GlassPill {
                size: "large"
                id: status
                anchors.verticalCenter: parent.verticalCenter
                text: root.online ? L10n.online : L10n.offline
                dot: root.online
                neutral: !root.online; neutralInk: Brand.ink
            }
        }
        Row {
            width: parent.width
            Repeater {
                model: [{ icon: "users_group", value: root.connections, label: L10n.connectionsLabel },
                        { icon: "bolt", value: root.speed, label: L10n.speedLabel },
                        { icon: "storage", value: root.served, label: L10n.served }]
                delegate: Column {
                    id: stat
                    required property var modelData
                    width: parent.width / 3
                    spacing: 2
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 4
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 13; source: TintedIcon.path(stat.modelData.icon); color: Brand.muted }
                        AppText { text: stat.modelData.value; color: Brand.ink; font.pixelSize: TextSize.footnote; font.weight: Font.Bold }
                    }
                    AppText { width: parent.width - 6; anchors.horizontalCenter: parent.horizontalCenter; horizontalAlignment: Text.AlignHCenter; text: stat.modelData.label; color: Brand.muted; font.pixelSize: TextSize.caption; elide: Text.ElideRight }
                }
            }
        }
        Item {
            visible: root.canEarn
            width: parent.width; height: 30
            Row {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 15; source: "assets/icons/dollar.svg"; color: Brand.navActive }
                AppText { anchors.verticalCenter: parent.verticalCenter; text: root.earned; color: Brand.navActive; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
            }
            GlassSwitch {
                objectName: "meshMiningSwitch"
                anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                uncheckedColor: Brand.border
                checkedKnobColor: Brand.onLime
                checked: root.mining
                onToggled: root.miningSwitched(!root.mining)
            }
        }
    }
}
