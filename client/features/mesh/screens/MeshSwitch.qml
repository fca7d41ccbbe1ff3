import QtQuick
import BrelmX.Ui

// An on/off switch that shows `checked` as given and only reports taps.
Rectangle {
    id: root
    property bool checked: false
    signal toggled()
    width: 44; height: 26; radius: 13
    color: checked ? Brand.navActive : Brand.border
    Behavior on color { ColorAnimation { duration: 150 } }
    Rectangle {
        width: 20; height: 20; radius: 10
        y: 3
        x: root.checked ? root.width - width - 3 : 3
        color: root.checked ? Brand.onLime : "white"
        Behavior on x { NumberAnimation { duration: 150 } }
    }
    TapHandler { onTapped: root.toggled() }
}
