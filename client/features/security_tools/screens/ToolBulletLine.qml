import QtQuick
import BrelmX.Ui

// A line of a sheet's list: a small dot or a check-mark in its tone, then the text.
Row {
    id: root
    property string text: ""
    property color tone: Brand.navActive
    property bool check: false
    spacing: 10
    Item {
        width: 18; height: 18
        anchors.verticalCenter: parent.verticalCenter
        Rectangle { visible: !root.check; anchors.centerIn: parent; width: 6; height: 6; radius: 3; color: root.tone }
        AppIcon { visible: root.check; anchors.centerIn: parent; size: 16; source: "assets/icons/check_circle.svg"; color: root.tone }
    }
    AppText { width: root.width - 28; anchors.verticalCenter: parent.verticalCenter; text: root.text; maximumLineCount: 2; font.pixelSize: TextSize.footnote; color: Brand.text }
}
