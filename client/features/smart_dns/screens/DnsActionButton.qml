import QtQuick
import BrelmX.Ui

// One quick action: a rounded box with a faint fill and border, icon and bold label centred.
Rectangle {
    id: root
    property color tone: Brand.navActive
    property string icon: ""
    property string label: ""
    signal tapped()
    height: 42
    radius: 12
    color: Brand.withOpacity(tone, 0.1)
    border.width: 1
    border.color: Brand.withOpacity(tone, 0.3)
    Behavior on color { ColorAnimation { duration: 200 } }
    Row {
        anchors.centerIn: parent
        spacing: 6
        AppIcon { anchors.verticalCenter: parent.verticalCenter; source: root.icon; size: 16; color: root.tone }
        AppText { anchors.verticalCenter: parent.verticalCenter; text: root.label; color: root.tone; font.pixelSize: TextSize.footnote; font.weight: Font.Bold }
    }
    MouseArea { anchors.fill: parent; onClicked: root.tapped() }
}
