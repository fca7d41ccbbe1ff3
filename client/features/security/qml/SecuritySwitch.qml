import QtQuick
import BrelmX.Ui

// The on/off switch of the protection rows; it shows `value` and asks for the other.
Item {
    id: root
    property bool value: false
    signal toggled(bool value)
    width: 44; height: 26
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.value ? Brand.navActive : Brand.surface2
        Behavior on color { ColorAnimation { duration: 150 } }
        Rectangle {
            width: 20; height: 20; radius: 10
            y: 3
            x: root.value !== root.LayoutMirroring.enabled ? parent.width - width - 3 : 3
            color: "white"
            Behavior on x { NumberAnimation { duration: 150 } }
        }
    }
    MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: root.toggled(!root.value) }
}
