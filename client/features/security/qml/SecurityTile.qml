import QtQuick
import BrelmX.Ui

// A figure tile: an icon over the number, scaled down to fit, over a one-line label.
GlassCard {
    id: root
    property string icon: ""
    property color tone: Brand.navActive
    property string value: ""
    property string label: ""
    padding: 12
    radius: 16
    height: 96
    Column {
        width: parent.width
        spacing: 4
        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: TintedIcon.path(root.icon); size: 20; color: root.tone }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.value
            color: Brand.ink
            font.pixelSize: TextSize.headline
            font.weight: Font.Bold
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.label
            color: Brand.muted
            font.pixelSize: TextSize.caption
            elide: Text.ElideRight
        }
    }
}
