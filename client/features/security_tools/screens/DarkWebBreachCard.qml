pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.SecurityTools

// One breach: its service, date and severity, and the kinds of data it exposed as chips.
Rectangle {
    id: root
    property breachView entry
    readonly property color tone: Brand.tone(Brand.dark, entry.tone)
    signal tapped()
    implicitHeight: body.implicitHeight + 28
    radius: 16
    color: Brand.faint
    border.color: Brand.withOpacity(tone, 0.3)
    Column {
        id: body
        x: 14; y: 14
        width: parent.width - 28
        spacing: 10
        Row {
            width: parent.width
            spacing: 12
            Rectangle {
                id: tile
                width: 40; height: 40; radius: 12
                color: Brand.withOpacity(root.tone, 0.15)
                AppIcon { anchors.centerIn: parent; size: 20; source: "assets/icons/database.svg"; color: root.tone }
            }
            Column {
                width: parent.width - tile.width - badge.width - 24
                anchors.verticalCenter: parent.verticalCenter
                AppText { width: parent.width; text: root.entry.name; font.pixelSize: TextSize.callout; font.weight: Font.Bold; color: Brand.text }
                AppText { text: root.entry.date; textStyle: "mono"; font.pixelSize: TextSize.small; color: Brand.text3 }
            }
            Rectangle {
                id: badge
                anchors.verticalCenter: parent.verticalCenter
                width: severity.implicitWidth + 16; height: 24; radius: 12
                color: Brand.withOpacity(root.tone, 0.15)
                AppText { id: severity; anchors.centerIn: parent; text: root.entry.severity; font.pixelSize: TextSize.caption; font.weight: Font.Bold; color: root.tone }
            }
        }
        AppText { text: L10n.exposedData; font.pixelSize: TextSize.small; color: Brand.text3 }
        Flow {
            width: parent.width
            spacing: 6
            Repeater {
                model: root.entry.dataTypes
                delegate: Rectangle {
                    id: dataType
                    required property string modelData
                    width: chip.implicitWidth + 16; height: 24; radius: 12
                    color: Brand.withOpacity(Brand.text, 0.06)
                    AppText { id: chip; anchors.centerIn: parent; text: dataType.modelData; font.pixelSize: TextSize.caption; color: Brand.text }
                }
            }
        }
    }
    MouseArea { anchors.fill: parent; onClicked: root.tapped() }
}
