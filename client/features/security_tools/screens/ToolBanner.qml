import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The banner every tool shows for as long as it is open: it works on sample data only.
Rectangle {
    id: root
    objectName: "simulationBanner"
    implicitHeight: label.implicitHeight + 16
    radius: 10
    color: Brand.withOpacity(Brand.brandPink, 0.12)
    border.color: Brand.withOpacity(Brand.brandPink, 0.45)
    border.width: 1
    AppIcon {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        source: "assets/icons/info_circle.svg"
        size: 16
        color: Brand.brandPink
    }
    AppText {
        id: label
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: L10n.simulationNotice
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        maximumLineCount: 3
        font.pixelSize: TextSize.small
        font.weight: Font.DemiBold
        color: Brand.text
        horizontalAlignment: Text.AlignLeft
    }
}
