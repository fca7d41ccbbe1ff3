import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// One found device: its type on a tile with the status dot, its name, address and vendor, and
// at the end its open-port count, reply time and a chevron.
GlassCard {
    id: root
    // A row of the device list's model.
    required property string name
    required property string subtitle
    required property string vendor
    required property string icon
    required property bool online
    required property string gatewayLabel
    required property string riskLabel
    required property string ports
    required property string responseTime
    readonly property color status: online ? Brand.navActive : Brand.inactive
    padding: 14
    tappable: true
    borderColor: root.riskLabel.length > 0 ? Brand.withOpacity(Brand.brandPink, 0.35) : Brand.glassBorder
    Item {
        width: parent.width
        height: Math.max(48, middle.height)
        Rectangle {
            id: tile
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 48; height: 48; radius: 14
            color: Brand.withOpacity(root.status, 0.14)
            AppIcon { anchors.centerIn: parent; source: root.icon; size: 24; color: root.status }
            Rectangle {
                anchors.right: parent.right; anchors.bottom: parent.bottom
                width: 12; height: 12; radius: 6
                color: root.status
                border.width: 2; border.color: Brand.bg
            }
        }
        Column {
            id: middle
            anchors.left: tile.right; anchors.leftMargin: 12
            anchors.right: trailing.left; anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            Row {
                width: parent.width
                spacing: 6
                AppText { text: root.name; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; elide: Text.ElideRight; width: Math.min(implicitWidth, parent.width - badges.width - 6) }
                Row {
                    id: badges
                    spacing: 4
                    anchors.verticalCenter: parent.verticalCenter
                    Rectangle {
                        visible: root.gatewayLabel.length > 0
                        height: 18; width: gw.implicitWidth + 10; radius: 9
                        color: Brand.withOpacity(Brand.navActive, 0.18)
                        AppText { id: gw; anchors.centerIn: parent; text: root.gatewayLabel; color: Brand.navActive; font.pixelSize: TextSize.tiny; font.weight: Font.DemiBold }
                    }
                    Rectangle {
                        visible: root.riskLabel.length > 0
                        height: 18; width: riskRow.implicitWidth + 10; radius: 9
                        color: Brand.withOpacity(Brand.pinkInk, 0.18)
                        Row {
                            id: riskRow
                            anchors.centerIn: parent
                            spacing: 3
                            AppIcon { source: "assets/icons/warning.svg"; size: 10; color: Brand.pinkInk }
                            AppText { text: root.riskLabel; color: Brand.pinkInk; font.pixelSize: TextSize.tiny; font.weight: Font.DemiBold }
                        }
                    }
                }
            }
            AppText { width: parent.width; text: root.subtitle; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
            AppText { width: parent.width; visible: text.length > 0; text: root.vendor; color: Brand.muted; font.pixelSize: TextSize.caption; elide: Text.ElideRight; maximumLineCount: 1 }
        }
        Column {
            id: trailing
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Rectangle {
                anchors.right: parent.right
                visible: root.ports.length > 0
                height: 22; width: portsRow.implicitWidth + 12; radius: 11
                color: Brand.withOpacity(Brand.brandPink, 0.15)
                Row {
                    id: portsRow
                    anchors.centerIn: parent
                    spacing: 4
                    AppIcon { source: "assets/icons/route.svg"; size: 12; color: Brand.pinkInk }
                    AppText { text: root.ports; color: Brand.pinkInk; font.pixelSize: TextSize.caption; font.weight: Font.DemiBold }
                }
            }
            AppText { anchors.right: parent.right; visible: text.length > 0; text: root.responseTime; color: Brand.muted; font.pixelSize: TextSize.caption }
            AppIcon { anchors.right: parent.right; source: "assets/icons/arrow_right.svg"; size: 16; color: Brand.muted }
        }
    }
}
