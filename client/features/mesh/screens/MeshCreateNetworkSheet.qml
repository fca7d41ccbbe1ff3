pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Mesh

// The sheet that creates a mesh network: a name, an optional description and the type. It
// closes once the network is made; a failure keeps it open with what was typed and says so.
MeshSheet {
    id: root
    objectName: "meshCreateSheet"
    required property MeshScreenController controller
    property int selectedType: 0
    property string failure: ""
    title: L10n.createNetworkTitle
    subtitle: L10n.setUpNewPrivateMeshNetwork
    icon: "add_circle"
    tint: Brand.brandPink
    Connections {
        target: root.controller
        function onCreateFinished(created, failure) {
            if (created) root.close(true);
            else root.failure = failure;
        }
    }

    MeshField { id: name; objectName: "meshNetworkName"; label: L10n.networkNameLabel; hint: L10n.networkNameHint; icon: "lan" }
    MeshField { id: description; objectName: "meshNetworkDescription"; label: L10n.descriptionOptional; hint: L10n.brieflyDescribeNetworkPurpose; icon: "info"; multiLine: true }
    AppText { text: "NETWORK TYPE"; color: Brand.muted; font.pixelSize: TextSize.small; font.weight: Font.Bold; font.letterSpacing: 1 }
    Flow {
        width: parent.width
        spacing: 10
        Repeater {
            model: [{ label: "Private", icon: "lock" }, { label: "Team", icon: "globe" }, { label: "Public", icon: "globe" }]
            delegate: Rectangle {
                id: chip
                required property var modelData
                required property int index
                readonly property bool selected: root.selectedType === index
                objectName: "meshTypeChip" + index
                width: chipRow.implicitWidth + 28
                height: 40
                radius: 20
                color: selected ? Brand.withOpacity(Brand.brandPink, 0.2) : Brand.faint
                border.color: selected ? Brand.brandPink : Brand.border
                Behavior on color { ColorAnimation { duration: 200 } }
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 6
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; source: TintedIcon.path(chip.modelData.icon); color: chip.selected ? Brand.brandPink : Brand.muted }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: chip.modelData.label; color: chip.selected ? Brand.brandPink : Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; visible: chip.selected; size: 14; source: "assets/icons/check.svg"; color: Brand.brandPink }
                }
                TapHandler { onTapped: root.selectedType = chip.index }
            }
        }
    }
    Rectangle {
        objectName: "meshCreateFailure"
        visible: root.failure.length > 0
        width: parent.width
        height: failureText.implicitHeight + 20
        radius: 12
        color: Brand.withOpacity(Brand.danger, 0.12)
        border.color: Brand.withOpacity(Brand.danger, 0.4)
        AppText { id: failureText; x: 12; y: 10; width: parent.width - 24; text: root.failure; color: Brand.danger; font.pixelSize: TextSize.footnote; maximumLineCount: 8 }
    }
    BrandButton {
        width: parent.width
        objectName: "meshCreateButton"
        label: L10n.createNetworkButton
        iconAsset: "assets/icons/add_circle.svg"
        loading: root.controller.isCreatingNetwork
        enabled: !root.controller.isCreatingNetwork
        onClicked: if (root.controller.createNetwork(name.text, description.text, root.selectedType)) root.failure = ""
    }
}
