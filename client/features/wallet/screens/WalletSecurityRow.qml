import QtQuick
import BrelmX.Ui

// One row of the wallet security page: a tinted icon tile, the title over the description and,
// at the end, a mark and the forward chevron (a tappable row) or a switch (a toggle row).
GlassCard {
    id: root
    property string icon: ""
    property color tint: Brand.navActive
    property string title: ""
    property string description: ""
    property string trailingIcon: ""
    property bool warningBadge: false
    // A toggle row: the switch shows `value` and reports each change; taps on the card do nothing.
    property bool toggle: false
    property bool value: false
    property bool switchEnabled: true
    signal activated()
    signal toggled(bool value)
    width: parent ? parent.width : 320
    padding: 16
    radius: 20
    tappable: !toggle && enabled
    opacity: enabled ? 1 : 0.5
    onTapped: root.activated()

    Item {
        width: root.width - 2 * root.padding
        height: Math.max(44, texts.implicitHeight)
        Rectangle {
            id: tile
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 44; height: 44; radius: 12
            color: Brand.withOpacity(root.tint, 0.14)
            AppIcon { anchors.centerIn: parent; source: root.icon; size: 22; color: root.tint }
            Rectangle {
                objectName: root.objectName + "Badge"
                visible: root.warningBadge
                width: 16; height: 16; radius: 8
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.rightMargin: -4
                anchors.topMargin: -4
                color: Brand.danger
                AppIcon { anchors.centerIn: parent; source: "assets/icons/danger.svg"; size: 10; color: "white" }
            }
        }
        Column {
            id: texts
            anchors.left: tile.right
            anchors.leftMargin: 14
            anchors.right: end.left
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            AppText { width: parent.width; text: root.title; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold; elide: Text.ElideRight; maximumLineCount: 1 }
            AppText { objectName: root.objectName + "Description"; width: parent.width; text: root.description; color: Brand.mutedStrong; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap; maximumLineCount: 3 }
        }
        Row {
            id: end
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            AppIcon { visible: root.trailingIcon.length > 0; anchors.verticalCenter: parent.verticalCenter; source: root.trailingIcon; size: 20; color: Brand.success }
            AppIcon { visible: !root.toggle; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/chevron_right.svg"; size: 16; color: Brand.mutedStrong }
            GlassSwitch {
                objectName: root.objectName + "Switch"
                visible: root.toggle
                anchors.verticalCenter: parent.verticalCenter
                width: 46; height: 28
                checked: root.value
                checkedColor: Brand.lime
                locked: !root.switchEnabled
                lockedOpacity: 0.55
                knobDuration: 200
                colorDuration: 0
                onToggled: (on) => root.toggled(on)
            }
        }
    }
}
