import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import Qt5Compat.GraphicalEffects

// The Smart Connect progress card. Everything it shows comes from its model
// (SmartConnectProgressModel); its buttons call the model, which hands them to the card's owner.
// Without a status it takes no room.
Item {
    id: root
    objectName: "smartConnectProgress"
    property var model: null
    property Item backdrop: null
    readonly property bool shown: root.model !== null && root.model.hasStatus
    // The icon circle's breathing scale, running as long as the card lives.
    property real pulse
    // Where the bar's glide is now.
    property real barValue: 0

    visible: shown
    implicitHeight: shown ? card.implicitHeight : 0

    Binding { target: root.model; property: "dark"; value: Brand.dark; when: root.model !== null }
    Binding { target: root.model; property: "language"; value: L10n.localeName; when: root.model !== null }

    onModelChanged: {
        barGlide.stop();
        barValue = model ? model.barTo : 0;
    }
    Connections {
        target: root.model
        function onBarMoved() {
            barGlide.from = root.model.barFrom;
            barGlide.to = root.model.barTo;
            barGlide.restart();
        }
    }
    NumberAnimation { id: barGlide; target: root; property: "barValue"; duration: 400; easing.type: Easing.OutCubic }
    SequentialAnimation on pulse {
        loops: Animation.Infinite
        NumberAnimation { from: 0.8; to: 1.0; duration: 1500; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1.0; to: 0.8; duration: 1500; easing.type: Easing.InOutQuad }
    }

    readonly property color stage: root.model ? root.model.stageColor : Brand.text3

    GlassCard {
        id: card
        objectName: "smartConnectProgressCard"
        width: root.width
        visible: root.shown
        radius: 16
        padding: 16
        backdrop: root.backdrop
        borderColor: Brand.withOpacity(root.stage, 50 / 255)
        shadowColor: Brand.withOpacity(root.stage, 20 / 255)

        Column {
            width: card.width - 2 * card.padding
            spacing: 14

            Row {
                id: header
                width: parent.width
                spacing: 12
                Rectangle {
                    id: stageCircle
                    objectName: "smartConnectStageCircle"
                    width: 40
                    height: 40
                    radius: 20
                    anchors.verticalCenter: parent.verticalCenter
                    color: Brand.withOpacity(root.stage, 30 / 255)
                    scale: root.model && root.model.pulsing ? root.pulse : 1
                    AppIcon {
                        objectName: "smartConnectStageIcon"
                        anchors.centerIn: parent
                        source: root.model ? root.model.stageIcon : ""
                        size: 20
                        color: root.stage
                    }
                }
                Column {
                    width: header.width - stageCircle.width - percent.width - 2 * header.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    AppText {
                        objectName: "smartConnectMessage"
                        width: parent.width
                        text: root.model ? root.model.message : ""
                        color: root.model ? root.model.textColor : Brand.text
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                    }
                    AppText {
                        objectName: "smartConnectAttempt"
                        width: parent.width
                        visible: text.length > 0
                        text: root.model ? root.model.attemptText : ""
                        color: root.model ? root.model.captionColor : Brand.text2
                        font.pixelSize: 12
                    }
                }
                AppText {
                    id: percent
                    objectName: "smartConnectPercent"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.model ? root.model.percentText : ""
                    color: root.stage
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
            }

            Item {
                id: bar
                width: parent.width
                height: 6
                Rectangle {
                    anchors.fill: parent
                    radius: 3
                    color: root.model ? root.model.trackColor : Brand.surface2
                }
                RectangularGlow {
                    anchors.fill: fill
                    visible: fill.width > 0
                    glowRadius: 4
                    spread: 0.1
                    cornerRadius: 3 + glowRadius
                    color: Brand.withOpacity(root.stage, 100 / 255)
                }
                Rectangle {
                    id: fill
                    objectName: "smartConnectBar"
                    anchors.left: parent.left
                    width: bar.width * Math.max(0, Math.min(1, root.barValue))
                    height: parent.height
                    radius: 3
                    // From the start side, which a right-to-left layout puts on the right.
                    readonly property bool mirrored: root.LayoutMirroring.enabled
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: fill.mirrored ? root.stage : Brand.withOpacity(root.stage, 180 / 255) }
                        GradientStop { position: 1; color: fill.mirrored ? Brand.withOpacity(root.stage, 180 / 255) : root.stage }
                    }
                }
            }

            Flow {
                objectName: "smartConnectBadges"
                width: parent.width
                visible: badges.count > 0
                spacing: 4
                Repeater {
                    id: badges
                    model: root.model ? root.model.badges : []
                    // Four more points at the end of each badge make the gap along a line eight.
                    delegate: Item {
                        id: slot
                        required property var modelData
                        width: badge.width + 4
                        height: badge.height
                        SmartConnectInfoBadge {
                            id: badge
                            objectName: "smartConnectBadge_" + slot.modelData.kind
                            iconAsset: slot.modelData.icon
                            label: slot.modelData.label
                            tint: slot.modelData.color
                            textColor: slot.modelData.textColor
                            maximumWidth: slot.parent ? slot.parent.width : 1e6
                        }
                    }
                }
            }

            Rectangle {
                objectName: "smartConnectErrorBox"
                visible: root.model !== null && root.model.failed
                width: parent.width
                height: visible ? errorRow.implicitHeight + 24 : 0
                radius: 8
                color: root.model ? Brand.withOpacity(root.model.errorBoxColor, 20 / 255) : Brand.surface2
                border.width: 0.5
                border.color: root.model ? Brand.withOpacity(root.model.errorBoxColor, 50 / 255) : Brand.border
                Row {
                    id: errorRow
                    x: 12
                    width: parent.width - 24
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    AppIcon {
                        source: "assets/icons/warning_triangle.svg"
                        size: 18
                        color: root.stage
                    }
                    AppText {
                        objectName: "smartConnectError"
                        width: errorRow.width - 18 - errorRow.spacing
                        text: root.model ? root.model.errorText : ""
                        color: root.stage
                        font.pixelSize: 13
                        maximumLineCount: 2
                    }
                }
            }

            Row {
                visible: root.model !== null && root.model.failed
                anchors.right: parent.right
                spacing: 8
                SmartConnectButton {
                    objectName: "smartConnectDismiss"
                    label: L10n.dismiss
                    onClicked: root.model.dismiss()
                }
                SmartConnectButton {
                    objectName: "smartConnectRetry"
                    visible: root.model !== null && root.model.showRetry
                    label: L10n.retry
                    iconAsset: "assets/icons/refresh.svg"
                    filled: true
                    fillColor: root.model ? root.model.retryColor : Brand.surface2
                    contentColor: root.model ? root.model.onRetryColor : Brand.text
                    onClicked: root.model.retry()
                }
            }

            SmartConnectButton {
                objectName: "smartConnectCancel"
                visible: root.model !== null && root.model.showCancel
                width: parent.width
                label: L10n.cancel
                iconAsset: "assets/icons/close.svg"
                onClicked: root.model.cancel()
            }
        }
    }
}
