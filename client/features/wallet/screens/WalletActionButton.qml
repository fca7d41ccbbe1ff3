import QtQuick
import BrelmX.Ui

// One of the card's actions: an icon over its label; a disabled one is grey at half opacity and inert.
Item {
    id: root
    property string icon: ""
    property string label: ""
    property bool enabledAction: true
    signal activated()
    implicitHeight: 64
    opacity: enabledAction ? 1 : 0.5
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Brand.faintStrong
    }
    Column {
        anchors.centerIn: parent
        spacing: 6
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            source: root.icon
            size: 22
            color: root.enabledAction ? Brand.ink : Brand.mutedStrong
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.label
            color: root.enabledAction ? Brand.ink : Brand.mutedStrong
            font.pixelSize: TextSize.footnote
            font.weight: Font.DemiBold
        }
    }
    TapHandler {
        enabled: root.enabledAction
        onTapped: root.activated()
    }
}
