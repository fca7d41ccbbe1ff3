import QtQuick
import BrelmX.Ui

// One chip of the plan tab's cards: a small icon and a one-line text in its colour on a tint.
Rectangle {
    id: chip
    required property var modelData
    readonly property color tone: Brand.tone(Brand.dark, modelData.colour)
    width: content.implicitWidth + 16
    height: 24
    radius: 12
    color: Brand.withOpacity(tone, 0.12)
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4
        AppIcon { source: chip.modelData.icon; size: 13; color: chip.tone; anchors.verticalCenter: parent.verticalCenter }
        AppText {
            text: chip.modelData.text; color: chip.tone; font.pixelSize: 11; font.weight: Font.DemiBold
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
