pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Mesh

// One network as it was when its card was tapped: the join code to copy, its type, range and
// description, and its members.
MeshSheet {
    id: root
    objectName: "meshNetworkSheet"
    required property MeshScreenController controller
    required property meshNetworkDetails network
    title: network.name
    subtitle: network.peersLine
    icon: "lan"
    tint: Brand.brandPink

    component InfoRow: Item {
        id: row
        property string label: ""
        property string value: ""
        width: parent ? parent.width : 0
        height: Math.max(22, valueText.implicitHeight)
        AppText { anchors.left: parent.left; width: 100; text: row.label; color: Brand.muted; font.pixelSize: TextSize.footnote }
        AppText { id: valueText; anchors.left: parent.left; anchors.leftMargin: 100; width: parent.width - 100; text: row.value; color: Brand.ink; font.pixelSize: TextSize.footnote; maximumLineCount: 4; wrapMode: Text.WrapAnywhere }
    }

    Rectangle { width: parent.width; height: 1; color: Brand.border }
    InfoRow { visible: root.network.joinCode.length > 0; label: L10n.joinCodeLabel; value: root.network.joinCode }
    GlassOutlineButton {
        objectName: "meshCopyJoinCode"
        visible: root.network.joinCode.length > 0
        label: L10n.copy
        iconAsset: "assets/icons/copy.svg"
        tint: Brand.pinkInk
        onClicked: root.controller.copyJoinCode(root.network.joinCode)
    }
    InfoRow { label: L10n.type; value: root.network.type }
    InfoRow { label: "CIDR"; value: root.network.cidr }
    InfoRow { visible: root.network.description.length > 0; label: L10n.descriptionLabel; value: root.network.description }
    AppText { text: L10n.peers; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
    AppText { objectName: "meshNoPeers"; visible: root.network.peers.length === 0; text: L10n.noPeersYet; color: Brand.muted; font.pixelSize: TextSize.footnote }
    Repeater {
        model: root.network.peers
        delegate: Row {
            id: peer
            required property meshPeerRow modelData
            width: root.width - 40
            spacing: 12
            Rectangle {
                width: 38; height: 38; radius: 19
                color: Brand.withOpacity(peer.modelData.online ? Brand.navActive : Brand.inactive, 0.15)
                AppIcon { anchors.centerIn: parent; size: 18; source: "assets/icons/user.svg"; color: peer.modelData.online ? Brand.navActive : Brand.inactive }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 74
                AppText { width: parent.width; text: peer.modelData.name; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; elide: Text.ElideRight }
                AppText { width: parent.width; text: peer.modelData.subtitle; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
            }
            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 8; height: 8; radius: 4; color: peer.modelData.online ? Brand.navActive : Brand.inactive }
        }
    }
}
