import QtQuick
import BrelmX.Ui

// An action tile tinted with its accent: the icon above the label, both in the accent.
Rectangle {
    id: root
    property string icon: ""
    property string label: ""
    property color tint: Brand.pinkInk
    signal tapped()
    height: 86
    radius: 16
    color: Brand.withOpacity(tint, 0.12)
    border.color: Brand.withOpacity(tint, 0.3)
    Column {
        anchors.centerIn: parent
        width: parent.width - 16
        spacing: 8
        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 26; source: TintedIcon.path(root.icon); color: root.tint }
        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: root.label; color: root.tint; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold; elide: Text.ElideRight }
    }
    TapHandler { onTapped: root.tapped() }
}
