import QtQuick
import BrelmX.Ui
import Qt5Compat.GraphicalEffects

// The lime call-to-action that shrinks while pressed. Disabled, it neither scales nor reacts.
Item {
    id: root
    property string label: ""
    property bool pressed: false
    // Room kept free on each side of the label before it shrinks to fit: a narrow button with a
    // long label (Persian, Russian) keeps it readable with less.
    property real labelInset: 48
    // Lines the label may take before it shrinks (a long label in a narrow button).
    property int labelLines: 1
    signal clicked()

    implicitHeight: Math.max(44, text.implicitHeight + 36)
    implicitWidth: text.implicitWidth + 96
    scale: pressed ? 0.96 : 1.0
    Behavior on scale { NumberAnimation { duration: 100; easing.type: Easing.InOutQuad } }

    readonly property color fill: !enabled ? Brand.surface2 : (pressed ? Brand.limePressed : Brand.lime)

    RectangularGlow {
        visible: root.enabled
        anchors.fill: parent
        anchors.topMargin: 6
        anchors.bottomMargin: -6
        glowRadius: 9
        color: Brand.withOpacity(root.fill, 0.3)
        cornerRadius: 16 + glowRadius
    }
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: root.fill
    }
    Text {
        id: text
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 2 * root.labelInset)
        text: root.label
        color: root.enabled ? Brand.onLime : Brand.text3
        font.family: Brand.fontSans
        font.pixelSize: 17
        font.weight: 600
        font.letterSpacing: Brand.trackText(root.label, -0.3)
        height: root.labelLines > 1 ? root.height - 6 : implicitHeight
        wrapMode: root.labelLines > 1 ? Text.WordWrap : Text.NoWrap
        maximumLineCount: root.labelLines
        lineHeight: root.labelLines > 1 ? 0.95 : 1
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: root.labelLines > 1 ? Text.Fit : Text.HorizontalFit
        minimumPixelSize: 8
        horizontalAlignment: Text.AlignHCenter
    }
    TapHandler {
        enabled: root.enabled
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onPressedChanged: if (pressed) root.pressed = true
        onCanceled: root.pressed = false
        onTapped: { root.pressed = false; root.clicked(); }
    }
}
