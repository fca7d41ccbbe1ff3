import QtQuick
import BrelmX.Ui

// A page's header line in the wallet's sheets: the tinted tile with its icon, the title and the
// subtitle, and the close button when the page has one.
Item {
    id: root
    property string icon: ""
    property string title: ""
    property string subtitle: ""
    property bool closable: false
    signal closeRequested()
    implicitHeight: Math.max(44, texts.implicitHeight)
    Rectangle {
        id: tile
        width: 44; height: 44; radius: 12
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        color: Brand.withOpacity(Brand.navActive, 0.15)
        AppIcon { anchors.centerIn: parent; source: root.icon; size: 22; color: Brand.navActive }
    }
    Column {
        id: texts
        anchors.left: tile.right
        anchors.leftMargin: 12
        anchors.right: close.visible ? close.left : parent.right
        anchors.rightMargin: close.visible ? 8 : 0
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        AppText { width: parent.width; text: root.title; color: Brand.ink; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold; elide: Text.ElideRight }
        AppText { width: parent.width; text: root.subtitle; color: Brand.mutedStrong; font.pixelSize: TextSize.footnote; maximumLineCount: 8 }
    }
    Item {
        id: close
        objectName: root.objectName + "Close"
        visible: root.closable
        width: 36; height: 36
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        AppIcon { anchors.centerIn: parent; source: "assets/icons/close_circle.svg"; size: 24; color: Brand.mutedStrong }
        TapHandler { onTapped: root.closeRequested() }
    }
}
