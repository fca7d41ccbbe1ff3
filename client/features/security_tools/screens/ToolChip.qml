import QtQuick
import BrelmX.Ui

// A small choice chip: tinted and framed in the accent colour while chosen. An alerting chip
// is red instead: filled while chosen, red label and frame otherwise. A badge (a count) may
// follow the label.
Rectangle {
    id: root
    property string label: ""
    property bool chosen: false
    property color tone: Brand.navActive
    property bool alert: false
    property string badge: ""
    signal tapped()
    readonly property color ink: alert ? (chosen ? "white" : Brand.danger) : (chosen ? tone : Brand.text3)
    implicitWidth: content.implicitWidth + 24
    implicitHeight: 32
    radius: 16
    color: alert ? (chosen ? Brand.danger : "transparent") : (chosen ? Brand.withOpacity(tone, 0.15) : "transparent")
    border.color: alert ? Brand.danger : (chosen ? tone : Brand.border)
    border.width: 1
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6
        AppText {
            id: text
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            font.pixelSize: 12
            font.weight: root.chosen ? Font.Bold : Font.Normal
            color: root.ink
        }
        Rectangle {
            objectName: "chipBadge"
            visible: root.badge.length > 0
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(18, badgeText.implicitWidth + 10)
            height: 18
            radius: 9
            color: root.alert && !root.chosen ? Brand.danger : Brand.withOpacity(root.ink, 0.25)
            AppText { id: badgeText; anchors.centerIn: parent; text: root.badge; font.pixelSize: 10; font.weight: Font.Bold; color: root.alert && !root.chosen ? "white" : root.ink }
        }
    }
    MouseArea { anchors.fill: parent; onClicked: root.tapped() }
}
