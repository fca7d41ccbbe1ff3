import QtQuick
import BrelmX.Ui
import BrelmX.SecurityTools

// A data broker listing: its name, what it exposes and its risk level as a badge.
Rectangle {
    id: root
    property footprintBrokerView entry
    readonly property color tone: Brand.tone(Brand.dark, entry.tone)
    implicitHeight: 64
    radius: 14
    color: Brand.faint
    border.color: Brand.withOpacity(tone, 0.3)
    Column {
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.right: badge.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        AppText { width: parent.width; text: root.entry.name; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; color: Brand.text }
        AppText { width: parent.width; text: root.entry.exposes; font.pixelSize: TextSize.small; color: Brand.text3 }
    }
    Rectangle {
        id: badge
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: risk.implicitWidth + 16; height: 24; radius: 12
        color: Brand.withOpacity(root.tone, 0.15)
        AppText { id: risk; anchors.centerIn: parent; text: root.entry.riskLevel; font.pixelSize: TextSize.caption; font.weight: Font.Bold; color: root.tone }
    }
}
