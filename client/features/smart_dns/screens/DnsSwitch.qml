import QtQuick
import BrelmX.Ui

// The on/off switch of the screen's rows, at 0.85 of the usual size.
Item {
    id: root
    property bool value: false
    signal toggled(bool value)
    width: 40; height: 24
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.value ? Brand.navActive : Brand.surface2
        Behavior on color { ColorAnimation { duration: 150 } }
        Rectangle {
            width: 19; height: 19; radius: 9.5
            y: 2.5
            x: root.value !== root.LayoutMirroring.enabled ? parent.width - width - 2.5 : 2.5
            color: "white"
            Behavior on x { NumberAnimation { duration: 150 } }
        }
    }
    MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: root.toggled(!root.value) }
}
