import QtQuick
import BrelmX.Ui

// An icon in the kit's press feedback (0.92 and 0.6 while pressed); a release on it taps.
PressFeedback {
    id: root
    property string iconAsset: ""
    property color iconColor: Brand.text
    width: 36; height: 36
    AppIcon {
        anchors.centerIn: parent
        size: 22
        source: root.iconAsset
        color: root.iconColor
    }
}
