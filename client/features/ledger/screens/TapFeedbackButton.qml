import QtQuick
import BrelmX.Ui

// An icon that shrinks to 0.92 and fades to 0.6 over 100 ms while pressed; a release on it
// taps, a cancelled press only springs back.
Item {
    id: root
    property string iconAsset: ""
    property color iconColor: Brand.text
    signal tapped()
    width: 36; height: 36
    AppIcon {
        anchors.centerIn: parent
        size: 22
        source: root.iconAsset
        color: root.iconColor
        scale: area.pressed ? 0.92 : 1.0
        opacity: area.pressed ? 0.6 : 1.0
        Behavior on scale { NumberAnimation { duration: 100; easing.type: Easing.InOutQuad } }
        Behavior on opacity { NumberAnimation { duration: 100; easing.type: Easing.InOutQuad } }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
