import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Mesh

// The typed device id: "Claim Device" does nothing while the field is empty, otherwise the
// sheet closes and the id is claimed as typed.
MeshSheet {
    id: root
    objectName: "meshDeviceIdSheet"
    required property PairingScreenController controller
    title: L10n.enterDeviceId
    subtitle: L10n.enterDeviceIdDescription
    icon: "cpu"
    tint: Brand.brandPink
    Component.onCompleted: field.input.forceActiveFocus()
    MeshField { id: field; objectName: "meshDeviceId"; label: L10n.deviceIdLabel; hint: L10n.deviceIdHint; icon: "cpu" }
    BrandButton {
        width: parent.width
        objectName: "meshClaimDevice"
        label: L10n.claimDevice
        onClicked: if (root.controller.submitTypedIdentifier(field.text)) root.close(true)
    }
}
