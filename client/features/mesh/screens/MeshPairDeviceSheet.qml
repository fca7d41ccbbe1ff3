import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Mesh

// The local pairing sheet over its LocalPairingController: the device's id, model and address
// to confirm (or, for a device not offered, why it is not), then the pairing flow's steps: the
// claim under way, the setup code with its expiry, the wait for the device and the outcome.
// Closes with true only once the device is active.
MeshSheet {
    id: root
    objectName: "meshPairDeviceSheet"
    required property LocalPairingController controller
    property string modelLabel: ""
    readonly property string step: controller.step
    title: L10n.pairDevice
    subtitle: L10n.linkToBrelmMeshNetwork
    icon: "link"
    tint: Brand.navActive
    Binding { target: root.controller.pairing; property: "language"; value: L10n.localeName }
    Connections {
        target: root.controller
        function onFinished(paired) { root.close(paired); }
    }

    component InfoRow: Item {
        id: info
        property string label: ""
        property string value: ""
        property bool mono: false
        width: parent ? parent.width : 0
        height: 32
        AppText { anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; width: parent.width * 0.35; text: info.label; color: Brand.muted; font.pixelSize: TextSize.footnote; elide: Text.ElideRight }
        Rectangle {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(valueText.implicitWidth + 16, parent.width * 0.62); height: 28; radius: 8
            color: Brand.withOpacity(Brand.navActive, 0.1)
            AppText {
                id: valueText
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 16)
                text: info.value
                color: Brand.ink
                textStyle: info.mono ? "mono" : ""
                font.pixelSize: TextSize.footnote
                font.weight: Font.DemiBold
                elide: Text.ElideMiddle
                LayoutMirroring.enabled: false
            }
        }
    }

    // The claim under way.
    Column {
        objectName: "pairSheetPairing"
        visible: root.step === "processing"
        width: parent.width
        spacing: 12
        GlassSpinner { anchors.horizontalCenter: parent.horizontalCenter; width: 44; height: 44; stroke: 3; color: Brand.navActive }
        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.pairingWithDevice; color: Brand.muted; font.pixelSize: TextSize.body }
    }

    // The device to confirm.
    Column {
        objectName: "pairSheetConfirm"
        visible: root.step === "scanning"
        width: parent.width
        spacing: 14
        Rectangle {
            objectName: "pairSheetError"
            visible: root.controller.errorText.length > 0
            width: parent.width
            height: errorRow.implicitHeight + 20
            radius: 12
            color: Brand.withOpacity(Brand.danger, 0.12)
            border.color: Brand.withOpacity(Brand.danger, 0.4)
            Row {
                id: errorRow
                x: 12; y: 10
                width: parent.width - 24
                spacing: 8
                AppIcon { size: 18; source: "assets/icons/error_outline.svg"; color: Brand.danger }
                AppText { objectName: "pairSheetErrorText"; width: parent.width - 26; text: root.controller.errorText; color: Brand.danger; font.pixelSize: TextSize.footnote; wrapMode: Text.Wrap; maximumLineCount: 6 }
            }
        }
        Rectangle {
            width: parent.width
            height: infoColumn.implicitHeight + 24
            radius: 14
            color: Brand.faint
            border.color: Brand.border
            Column {
                id: infoColumn
                x: 12; y: 12
                width: parent.width - 24
                spacing: 6
                AppText { text: L10n.deviceInformation; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.Bold }
                InfoRow { objectName: "pairSheetDeviceId"; label: L10n.deviceIdLabel; value: root.controller.deviceId }
                InfoRow { label: root.modelLabel; value: root.controller.model }
                InfoRow { label: L10n.ipAddress; value: root.controller.address; mono: true }
            }
        }
        Rectangle {
            visible: root.controller.offerable
            width: parent.width
            height: infoText.implicitHeight + 20
            radius: 12
            color: Brand.withOpacity(Brand.pinkInk, 0.08)
            border.color: Brand.withOpacity(Brand.pinkInk, 0.25)
            Row {
                x: 12; y: 10
                width: parent.width - 24
                spacing: 8
                AppIcon { size: 18; source: "assets/icons/info_circle.svg"; color: Brand.pinkInk }
                AppText { id: infoText; width: parent.width - 26; text: L10n.pairingInfo; color: Brand.muted; font.pixelSize: TextSize.footnote; wrapMode: Text.Wrap; maximumLineCount: 6 }
            }
        }
        Row {
            width: parent.width
            spacing: 12
            BrandButton {
                objectName: "pairSheetCancel"
                width: root.controller.offerable ? (parent.width - 12) / 3 : parent.width
                fullWidth: false
                variant: "secondary"
                label: root.controller.offerable ? L10n.cancel : L10n.close
                onClicked: root.close(false)
            }
            BrandButton {
                objectName: "pairSheetPair"
                visible: root.controller.offerable
                width: (parent.width - 12) * 2 / 3
                fullWidth: false
                label: L10n.pairDevice
                iconAsset: "assets/icons/link.svg"
                onClicked: root.controller.pair()
            }
        }
    }

    // The setup code with its expiry, then the wait for the device and the outcome.
    MeshPairingCodeView {
        objectName: "pairSheetCode"
        visible: root.step === "showingCode"
        width: parent.width
        controller: root.controller.pairing
        ink: Brand.ink
        compact: true
    }
    MeshPairingOutcome {
        objectName: "pairSheetOutcome"
        visible: root.step === "waitingForDevice" || root.step === "success" || root.step === "error"
        width: parent.width
        controller: root.controller.pairing
        step: root.step
        ink: Brand.ink
    }
}
