import QtQuick
import BrelmX.Ui

// A small choice chip: tinted and framed in the accent colour while chosen. An alerting chip
// is red instead: filled while chosen, red label and frame otherwise. A badge (a count) may
// follow the label.
GlassPill {
    id: root
    property string label: ""
    property bool chosen: false
    property color tone: Brand.navActive
    property bool alert: false
    property string badge: ""
    readonly property color ink: alert ? (chosen ? "white" : Brand.danger) : (chosen ? tone : Brand.text3)
    size: "chip"
    text: label
    textColor: ink
    fillColor: alert ? (chosen ? Brand.danger : "transparent") : (chosen ? Brand.withOpacity(tone, 0.15) : "transparent")
    outlineColor: alert ? Brand.danger : (chosen ? tone : Brand.border)
    font.weight: root.chosen ? Font.Bold : Font.Normal
    tappable: true
    Rectangle {
        objectName: "chipBadge"
        visible: root.badge.length > 0
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(18, badgeText.implicitWidth + 10)
        height: 18
        radius: 9
        color: root.alert && !root.chosen ? Brand.danger : Brand.withOpacity(root.ink, 0.25)
        AppText { id: badgeText; anchors.centerIn: parent; text: root.badge; font.pixelSize: TextSize.tiny; font.weight: Font.Bold; color: root.alert && !root.chosen ? "white" : root.ink }
    }
}
