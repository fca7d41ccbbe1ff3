import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Mesh

// The pairing page's centred views: waiting for the device with the poll count, paired, or
// failed with the reason and a way to start over.
Column {
    id: root
    required property PairingScreenController controller
    // The page draws on black; a sheet gives its own text colour.
    property color ink: "white"
    required property string step
    readonly property bool waiting: step === "waitingForDevice"
    readonly property bool paired: step === "success"
    spacing: 16

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.waiting
        width: 100; height: 100
        GlassSpinner { anchors.fill: parent; stroke: 3; color: Brand.pinkInk }
        AppIcon { anchors.centerIn: parent; size: 36; source: "assets/icons/cpu.svg"; color: Brand.pinkInk }
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !root.waiting
        width: 80; height: 80; radius: 40
        color: Brand.withOpacity(root.paired ? Brand.navActive : Brand.danger, 0.15)
        AppIcon { anchors.centerIn: parent; size: 40; source: root.paired ? "assets/icons/check_circle.svg" : "assets/icons/close_circle.svg"; color: root.paired ? Brand.navActive : Brand.danger }
    }
    AppText {
        objectName: "pairingOutcomeTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: root.waiting ? L10n.waitingForDevice : root.paired ? L10n.devicePaired : L10n.pairingFailed
        color: root.ink
        font.pixelSize: TextSize.headlineLarge
        font.weight: Font.Bold
    }
    AppText {
        objectName: "pairingOutcomeText"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 6
        text: root.waiting ? L10n.enterSetupCodeOrWait
            : root.paired ? L10n.meshComputeNowActive
            : (root.controller.errorText.length > 0 ? root.controller.errorText : L10n.errorOccurredWhilePairing)
        color: Brand.withOpacity(root.ink, 0.7)
        font.pixelSize: TextSize.body
    }
    AppText {
        objectName: "pairingPollCount"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.waiting
        text: L10n.checkingStatus(root.controller.pollCount)
        color: Brand.withOpacity(root.ink, 0.45)
        font.pixelSize: TextSize.small
    }
    AppText {
        objectName: "pairingBackToCode"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.waiting
        text: L10n.backToSetupCode
        color: Brand.pinkInk
        font.pixelSize: TextSize.body
        font.weight: Font.DemiBold
        TapHandler { onTapped: root.controller.backToSetupCode() }
    }
    BrandButton {
        objectName: "pairingOutcomeButton"
        visible: !root.waiting
        width: parent.width
        label: root.paired ? L10n.viewDevices : L10n.tryAgain
        iconAsset: root.paired ? "" : "assets/icons/refresh.svg"
        onClicked: root.paired ? root.controller.finish() : root.controller.tryAgain()
    }
}
