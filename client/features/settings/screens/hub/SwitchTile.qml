import QtQuick
import BrelmX.Ui

// A settings row with a switch: only the switch takes taps, and it shows `value` until the
// owner sets another.
Item {
    id: root
    property string icon: ""
    property string title: ""
    property string subtitle: ""
    property bool value: false
    signal toggled(bool value)
    width: parent ? parent.width : 320
    height: 68
    readonly property color primary: Brand.dark ? "white" : Brand.text
    readonly property color secondary: Brand.dark ? Brand.captionOnDark : Brand.text2

    SettingIconBox { id: box; objectName: root.objectName + "Icon"; anchors.left: parent.left; anchors.leftMargin: 16; anchors.verticalCenter: parent.verticalCenter; icon: root.icon }
    Column {
        anchors.left: box.right
        anchors.leftMargin: 14
        anchors.right: track.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        AppText { objectName: root.objectName + "Title"; width: parent.width; text: root.title; color: root.primary; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Medium; elide: Text.ElideRight; maximumLineCount: 1 }
        AppText { objectName: root.objectName + "Subtitle"; width: parent.width; text: root.subtitle; color: root.secondary; font.pixelSize: TextSize.footnote; elide: Text.ElideRight; maximumLineCount: 1 }
    }
    GlassSwitch {
        id: track
        objectName: root.objectName + "Switch"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 46; height: 28
        checked: root.value
        checkedColor: Brand.lime
        knobDuration: 200
        colorDuration: 0
        tapMargin: 8
        onToggled: (on) => root.toggled(on)
    }
}
