pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Mesh

// The claimed device's setup code: one box per character, the remaining time (red from four
// minutes down, "Expired" with a new claim once it has run out), the copy, the device and what
// to do next.
Column {
    id: root
    required property PairingScreenController controller
    // The page draws on black; a sheet gives its own text colour.
    property color ink: "white"
    // A sheet that showed the device already leaves out the badge and the device card.
    property bool compact: false
    spacing: 16
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !root.compact
        width: 72; height: 72; radius: 36
        color: Brand.withOpacity(Brand.navActive, 0.15)
        AppIcon { anchors.centerIn: parent; size: 36; source: "assets/icons/check_circle.svg"; color: Brand.navActive }
    }
    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.deviceClaimed; color: root.ink; font.pixelSize: TextSize.displaySmall; font.weight: Font.Bold }
    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; visible: text.length > 0; text: root.controller.message; color: Brand.withOpacity(root.ink, 0.7); font.pixelSize: TextSize.body; maximumLineCount: 4 }
    GlassCard {
        width: parent.width
        borderColor: Brand.withOpacity(Brand.pinkInk, 0.6)
        Column {
            width: parent.width
            spacing: 14
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.setupCode; color: Brand.withOpacity(root.ink, 0.7); font.pixelSize: TextSize.footnote }
            Row {
                objectName: "pairingCodeBoxes"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                // The code reads in its own order whatever the language.
                LayoutMirroring.enabled: false
                Repeater {
                    model: root.controller.codeCharacters
                    delegate: Rectangle {
                        id: box
                        required property string modelData
                        width: 40; height: 52; radius: 10
                        color: Brand.withOpacity(root.ink, 0.06)
                        border.color: Brand.withOpacity(Brand.pinkInk, 0.4)
                        AppText { anchors.centerIn: parent; text: box.modelData; color: Brand.pinkInk; font.family: Brand.fontMono; font.pixelSize: TextSize.figure; font.weight: Font.Bold }
                    }
                }
            }
            Row {
                id: expiry
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                readonly property color tint: root.controller.expiryUrgent ? Brand.danger : Brand.pinkInk
                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; source: "assets/icons/timer.svg"; color: expiry.tint }
                AppText {
                    objectName: "pairingExpiry"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.controller.expired ? L10n.expired : L10n.expiresIn(root.controller.remainingTime)
                    color: expiry.tint
                    font.pixelSize: TextSize.body
                    font.weight: Font.DemiBold
                }
            }
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12
        GlassPill {
            size: "large"
            objectName: "pairingCopyCode"
            visible: !root.controller.expired
            height: 36
            icon: TintedIcon.path("copy"); text: L10n.copyCode; tint: Brand.pinkInk
            tappable: true
            onTapped: root.controller.copyCode()
        }
        GlassPill {
            size: "large"
            objectName: "pairingClaimAgain"
            visible: root.controller.expired
            height: 36
            icon: TintedIcon.path("refresh"); text: L10n.tryAgain; tint: Brand.pinkInk
            tappable: true
            onTapped: root.controller.claimAgain()
        }
    }
    GlassCard {
        width: parent.width
        visible: !root.compact
        padding: 14
        Row {
            width: parent.width
            spacing: 12
            MeshTile { anchors.verticalCenter: parent.verticalCenter; icon: "cpu"; tint: Brand.pinkInk }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 52
                AppText { width: parent.width; text: root.controller.deviceModel.length > 0 ? root.controller.deviceModel : L10n.meshCompute; color: root.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold }
                AppText { width: parent.width; text: root.controller.deviceId; color: Brand.withOpacity(root.ink, 0.6); font.family: Brand.fontMono; font.pixelSize: TextSize.small }
            }
        }
    }
    GlassCard {
        width: parent.width
        padding: 14
        Column {
            width: parent.width
            spacing: 10
            Row {
                spacing: 8
                AppIcon { size: 16; source: "assets/icons/info.svg"; color: Brand.pinkInk }
                AppText { text: L10n.nextSteps; color: root.ink; font.pixelSize: TextSize.body; font.weight: Font.Bold }
            }
            Repeater {
                model: [L10n.powerOnMeshCompute, L10n.connectToNetwork, L10n.enterSetupCodeOnDevice]
                delegate: Row {
                    id: nextStep
                    required property string modelData
                    required property int index
                    spacing: 10
                    Rectangle {
                        width: 22; height: 22; radius: 11
                        color: Brand.withOpacity(Brand.pinkInk, 0.2)
                        AppText { anchors.centerIn: parent; text: RtlHelper.formatNumber(L10n.language, nextStep.index + 1); color: Brand.pinkInk; font.pixelSize: TextSize.small; font.weight: Font.Bold }
                    }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: nextStep.modelData; color: Brand.withOpacity(root.ink, 0.8); font.pixelSize: TextSize.footnote }
                }
            }
        }
    }
    Row {
        width: parent.width
        spacing: 12
        GlassOutlineButton {
            objectName: "pairingCheckStatus"
            width: (parent.width - 12) / 2
            label: L10n.checkStatus
            tint: Brand.pinkInk
            onClicked: root.controller.checkStatus()
        }
        BrandButton {
            objectName: "pairingDone"
            width: (parent.width - 12) / 2
            fullWidth: false
            label: L10n.done
            onClicked: root.controller.finish()
        }
    }
}
