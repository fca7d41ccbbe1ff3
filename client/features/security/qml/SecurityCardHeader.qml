import QtQuick
import BrelmX.Ui

// A card's heading row: an icon, the title and an optional text button at the end.
Item {
    id: root
    property string icon: ""
    property color iconColor: Brand.navActive
    property string title: ""
    property string actionText: ""
    signal action()
    width: parent ? parent.width : 0
    height: 28
    AppIcon { id: mark; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; source: TintedIcon.path(root.icon); size: 20; color: root.iconColor }
    AppText {
        anchors.left: mark.right
        anchors.leftMargin: 10
        anchors.right: button.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        color: Brand.ink
        font.pixelSize: TextSize.bodyLarge
        font.weight: Font.Bold
        elide: Text.ElideRight
    }
    AppText {
        id: button
        objectName: root.objectName + "Action"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.actionText.length > 0
        text: root.actionText
        color: Brand.navActive
        font.pixelSize: TextSize.footnote
        font.weight: Font.DemiBold
        MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.action() }
    }
}
