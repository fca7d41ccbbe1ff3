import QtQuick
import BrelmX.Ui

// A circular glass button of the home page with an optional label below; the whole column
// takes the tap.
Column {
    id: root
    property string iconAsset: ""
    property string label: ""
    signal tapped()
    spacing: 4
    BrandGlassCircle {
        anchors.horizontalCenter: parent.horizontalCenter
        diameter: 52
        iconAsset: root.iconAsset
        iconColor: Brand.text2
    }
    AppText {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.label !== ""
        text: root.label
        color: Brand.text2
        font.pixelSize: 11
    }
    TapHandler { onTapped: root.tapped() }
}
