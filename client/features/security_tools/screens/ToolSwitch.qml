import QtQuick
import BrelmX.Ui

// An on/off switch; a locked one shows its value and takes no tap.
Item {
    id: root
    property bool value: false
    property bool locked: false
    signal toggled(bool value)
    width: 40; height: 24
    opacity: locked ? 0.5 : 1
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.value ? Brand.navActive : Brand.surface2
        Rectangle {
            width: 19; height: 19; radius: 9.5
            y: 2.5
            x: root.value !== root.LayoutMirroring.enabled ? parent.width - width - 2.5 : 2.5
            color: "white"
        }
    }
    MouseArea { anchors.fill: parent; enabled: !root.locked; onClicked: root.toggled(!root.value) }
}
