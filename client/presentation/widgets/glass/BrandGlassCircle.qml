import QtQuick
import BrelmX.Ui

// The brand glass on a circle: shadow, blur, fill, a 1 px ring and the highlight around a
// centred icon.
GlassCard {
    id: root
    property real diameter: 44
    property string iconAsset: ""
    property color iconColor: Brand.text
    property real iconSize: Math.round(diameter * 0.45)
    width: diameter
    height: diameter
    radius: diameter / 2
    padding: 0

    AppIcon {
        anchors.centerIn: parent
        visible: root.iconAsset.length > 0
        source: root.iconAsset
        size: root.iconSize
        color: root.iconColor
    }
}
