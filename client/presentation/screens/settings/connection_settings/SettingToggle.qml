import QtQuick
import BrelmX.Ui

// A glass card with an icon tile, title, subtitle and a switch; the accent marks it while on.
GlassCard {
    id: root
    property color accent: Brand.lime
    property string icon: ""
    property bool value: false
    property string title: ""
    property string subtitle: ""
    signal toggled(bool value)

    width: parent ? parent.width : 320
    height: 76
    padding: 14
    borderWidth: value ? 1.5 : 1
    borderColor: value ? accent : Brand.glassBorder
    readonly property color tone: value ? accent : Brand.text3

    Item {
        anchors.fill: parent
        Rectangle {
            id: tile
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 40; height: 40
            radius: 12
            color: Brand.withOpacity(root.tone, 0.15)
            AppIcon { anchors.centerIn: parent; source: root.icon; size: 20; color: root.tone }
        }
        Column {
            anchors.left: tile.right
            anchors.leftMargin: 12
            anchors.right: knobTrack.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            AppText { width: parent.width; text: root.title; color: root.value ? root.accent : Brand.text; font.pixelSize: 15; font.weight: Font.DemiBold }
            AppText { width: parent.width; text: root.subtitle; color: Brand.text2; font.pixelSize: 12 }
        }
        GlassSwitch {
            id: knobTrack
            objectName: root.objectName + "Switch"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 46; height: 28
            checked: root.value
            checkedColor: root.accent
            knobDuration: 200
            colorDuration: 0
        }
        // A mouse area, unlike a tap handler, keeps the tap from reaching a sheet's scrim.
        MouseArea { anchors.fill: parent; anchors.margins: -root.padding; onClicked: root.toggled(!root.value) }
    }
}
