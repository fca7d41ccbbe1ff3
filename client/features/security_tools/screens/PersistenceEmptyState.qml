import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.SecurityTools

// What the main pane shows until a scan has finished: the invitation to scan and what the
// scanner looks at.
Item {
    id: root
    property PersistenceScannerController controller: null
    Column {
        anchors.centerIn: parent
        width: 500
        spacing: 14
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 110; height: 110; radius: 55
            color: Brand.withOpacity(Brand.navActive, 0.08)
            AppIcon { anchors.centerIn: parent; size: 56; source: "assets/icons/shield.svg"; color: Brand.text3 }
        }
        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noScanResults; font.pixelSize: TextSize.headline; font.weight: Font.Bold; color: Brand.text }
        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; elide: Text.ElideNone; text: L10n.runScanToDetect; font.pixelSize: TextSize.body; color: Brand.text3 }
        GlassCard {
            width: parent.width
            padding: 20
            Column {
                width: 460
                spacing: 10
                AppText { text: L10n.whatIsPersistenceScanning; font.pixelSize: TextSize.callout; font.weight: Font.Bold; color: Brand.text }
                AppText { width: parent.width; wrapMode: Text.WordWrap; elide: Text.ElideNone; maximumLineCount: 6; text: L10n.persistenceScanningDescription; font.pixelSize: TextSize.footnote; color: Brand.text3 }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: root.controller.infoCategories
                        delegate: Rectangle {
                            id: chip
                            required property persistenceCategoryView modelData
                            width: chipRow.implicitWidth + 20
                            height: 30
                            radius: 15
                            color: Brand.withOpacity(Brand.navActive, 0.12)
                            Row {
                                id: chipRow
                                anchors.centerIn: parent
                                spacing: 6
                                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 14; source: chip.modelData.icon; color: Brand.navActive }
                                AppText { anchors.verticalCenter: parent.verticalCenter; text: chip.modelData.name; font.pixelSize: TextSize.small; color: Brand.navActive }
                            }
                        }
                    }
                }
            }
        }
    }
}
