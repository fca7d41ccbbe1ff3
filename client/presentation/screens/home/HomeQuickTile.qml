import QtQuick
import BrelmX.Ui

// One quick action: the icon on a square tile, the title and the subtitle; the panel takes the tap.
BrandGlass {
    id: root
    property string iconAsset: ""
    property string title: ""
    property string subtitle: ""
    // Grows with scripts whose lines are taller (Persian, Arabic) so the subtitle is not cut.
    height: Math.max(104, content.implicitHeight + 2 * padding)
    padding: 12
    tappable: true
    Column {
        id: content
        width: root.width - 24
        spacing: 6
        Rectangle {
            objectName: root.objectName + "Icon"
            // At the leading edge, as the texts below: the anchor follows the layout's mirroring.
            anchors.left: parent.left
            width: 36
            height: 36
            radius: 10
            color: Brand.surface2
            AppIcon { anchors.centerIn: parent; source: root.iconAsset; size: 20; color: Brand.text }
        }
        AppText { width: parent.width; text: root.title; font.weight: Font.DemiBold; font.pixelSize: 14; elide: Text.ElideRight }
        AppText { width: parent.width; text: root.subtitle; color: Brand.text2; font.pixelSize: 12; elide: Text.ElideRight }
    }
}
