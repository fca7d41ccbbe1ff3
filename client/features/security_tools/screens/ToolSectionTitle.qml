import QtQuick
import BrelmX.Ui

// A section heading, with an optional icon in its tone before it.
Row {
    id: root
    property string text: ""
    property string icon: ""
    property color tone: Brand.navActive
    spacing: 8
    // Full width, so a right-to-left layout starts it at the right edge.
    width: parent ? parent.width : implicitWidth
    AppIcon { anchors.verticalCenter: parent.verticalCenter; visible: root.icon.length > 0; size: 18; source: root.icon; color: root.tone }
    AppText { anchors.verticalCenter: parent.verticalCenter; text: root.text; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold; color: Brand.text }
}
