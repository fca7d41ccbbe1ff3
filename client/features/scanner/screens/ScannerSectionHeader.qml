import QtQuick
import BrelmX.Ui

// A small icon and a semi-bold muted title above a section. It spans its column, so a
// right-to-left layout puts it at the right edge.
Row {
    id: root
    width: parent ? parent.width : implicitWidth
    property string title: ""
    property string icon: ""
    spacing: 8
    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: root.icon; size: 16; color: Brand.muted; visible: root.icon.length > 0 }
    AppText { anchors.verticalCenter: parent.verticalCenter; text: root.title; color: Brand.muted; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
}
