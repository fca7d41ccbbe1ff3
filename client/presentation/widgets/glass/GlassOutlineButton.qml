import QtQuick
import BrelmX.Ui

// A tinted, outlined glass button with the same press animation as GlassButton.
Item {
    id: root
    property string label: ""
    property string iconAsset: ""
    property color tint: Brand.danger
    property color contentColor: tint
    property bool pressed: false
    signal clicked()

    implicitHeight: Math.max(44, row.implicitHeight + 28)
    implicitWidth: row.implicitWidth + 48
    scale: pressed ? 0.96 : 1.0
    Behavior on scale { NumberAnimation { duration: 100; easing.type: Easing.InOutQuad } }

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Brand.withOpacity(root.tint, root.pressed ? 0.2 : 0.1)
        border.width: 1.5
        border.color: Brand.withOpacity(root.tint, root.pressed ? 0.8 : 0.5)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        AppIcon {
            visible: root.iconAsset.length > 0
            source: root.iconAsset
            size: 20
            color: root.contentColor
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            textFormat: Text.PlainText
            text: root.label
            color: root.contentColor
            font.family: Brand.fontSans
            font.pixelSize: 15
            font.weight: 500
            font.letterSpacing: Brand.trackText(text, -0.3)
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    TapHandler {
        enabled: root.enabled
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onPressedChanged: if (pressed) root.pressed = true
        onCanceled: root.pressed = false
        onTapped: { root.pressed = false; root.clicked(); }
    }
}
