import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Security

// One catalogue model: its icon, name with the downloaded badge, description and size, and its
// download, progress or delete control.
GlassCard {
    id: root
    required property modelCardView model_
    signal download()
    signal remove()
    readonly property bool downloaded: model_.downloaded
    padding: 14
    radius: 16
    Column {
        width: parent.width
        spacing: 10
        Item {
            width: parent.width
            height: Math.max(48, texts.implicitHeight)
            Rectangle {
                id: tile
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: 48; height: 48; radius: 12
                color: root.downloaded ? Brand.withOpacity(Brand.navActive, 0.16) : Brand.faint
                AppIcon { anchors.centerIn: parent; source: TintedIcon.path(root.model_.icon); size: 22; color: root.downloaded ? Brand.navActive : Brand.muted }
            }
            Column {
                id: texts
                anchors.left: tile.right
                anchors.leftMargin: 12
                anchors.right: control.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                Row {
                    spacing: 6
                    AppText { text: root.model_.name; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                    GlassPill { size: "small"; visible: root.downloaded; anchors.verticalCenter: parent.verticalCenter; text: L10n.downloadedLabel; tint: Brand.navActive }
                }
                AppText { width: parent.width; text: root.model_.description; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                AppText { width: parent.width; text: root.model_.sizeLine; color: Brand.muted; font.pixelSize: TextSize.caption }
            }
            Item {
                id: control
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 36; height: 36
                SecurityArc { anchors.fill: parent; visible: root.model_.downloading; progress: root.model_.progress }
                AppIcon {
                    objectName: "modelAction_" + root.model_.id
                    anchors.centerIn: parent
                    visible: !root.model_.downloading
                    size: 22
                    source: TintedIcon.path(root.downloaded ? "trash" : "key_minimalistic_dl")
                    color: root.downloaded ? Brand.danger : Brand.navActive
                    MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.downloaded ? root.remove() : root.download() }
                }
            }
        }
        Rectangle {
            width: parent.width; height: 4; radius: 2
            visible: root.model_.downloading
            color: Brand.border
            Rectangle { width: parent.width * root.model_.progress; height: 4; radius: 2; color: Brand.navActive }
        }
    }
}
