import QtQuick
import BrelmX.Ui

// One speed: a tinted icon, the label, the rate and a bar filled by the controller's share.
Item {
    id: row
    required property var modelData
    required property int index
    readonly property color tone: Brand.tone(Brand.dark, modelData.role === "accent" ? "pink" : modelData.role, Brand.ink)
    width: parent ? parent.width : 0
    implicitHeight: 64
    Rectangle {
        visible: row.index > 0
        width: row.width
        height: 1
        color: Brand.hairline
    }
    Rectangle {
        id: badge
        anchors.left: parent.left
        y: 10
        width: 32; height: 32; radius: 10
        color: Brand.withOpacity(row.tone, 0.14)
        AppIcon { anchors.centerIn: parent; source: row.modelData.icon; size: 16; color: row.tone }
    }
    AppText {
        anchors.left: badge.right; anchors.leftMargin: 12
        anchors.verticalCenter: badge.verticalCenter
        horizontalAlignment: Text.AlignLeft
        text: row.modelData.label
        color: Brand.ink
        font.pixelSize: TextSize.body
    }
    AppText {
        objectName: "statisticsSpeedValue"
        anchors.right: parent.right
        anchors.verticalCenter: badge.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: row.modelData.value
        color: row.tone
        font.pixelSize: TextSize.callout
        font.weight: Font.Bold
    }
    Rectangle {
        id: track
        anchors.left: parent.left
        anchors.right: parent.right
        y: 50
        height: 6; radius: 3
        color: Brand.faint
        Rectangle {
            objectName: "statisticsSpeedBar"
            anchors.left: parent.left
            height: parent.height; radius: 3
            width: parent.width * row.modelData.fill
            color: row.tone
        }
    }
}
