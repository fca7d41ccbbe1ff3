import QtQuick
import BrelmX.Ui

// The layer over the whole window while a sign-in link is redeemed; it takes every tap.
Rectangle {
    id: root
    objectName: "signInOverlay"
    property var gate: null
    visible: root.gate !== null && root.gate.isProcessingMagicLink
    color: root.gate !== null ? root.gate.signingInLayerColor(Brand.dark) : "transparent"

    MouseArea { anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.AllButtons; onWheel: function(wheel) { wheel.accepted = true; } }

    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16
        GlassSpinner {
            width: 48; height: 48; stroke: 3; color: Brand.navActive
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Text {
            objectName: "signInOverlayTitle"
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.gate !== null ? root.gate.signingInText : ""
            color: Brand.text
            font.family: Brand.fontSans
            font.pixelSize: 18
            font.weight: Brand.weight(600)
        }
        Text {
            objectName: "signInOverlayMessage"
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.gate !== null ? root.gate.pleaseWaitText : ""
            color: Brand.text2
            font.family: Brand.fontSans
            font.pixelSize: 14
        }
    }
}
