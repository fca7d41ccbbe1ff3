pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Scanner

// The backend's recent scans, asked for once per opening; a row loads that scan's devices.
ScannerSheet {
    id: root
    objectName: "scannerHistorySheet"
    property DevicesTabController controller: null
    property var history: ({ loading: true, rows: [] })
    title: L10n.scanHistory
    icon: "assets/icons/history.svg"
    Connections {
        target: root.controller
        function onHistoryChanged(history) { root.history = history; }
    }
    Component.onCompleted: if (controller) controller.loadHistory()

    GlassSpinner { anchors.horizontalCenter: parent.horizontalCenter; width: 28; height: 28; color: Brand.navActive; visible: root.history.loading === true }
    AppText {
        objectName: "scannerHistoryEmpty"
        visible: root.history.loading !== true && root.history.rows.length === 0
        width: parent.width; horizontalAlignment: Text.AlignHCenter
        text: root.history.empty || ""; color: Brand.muted; font.pixelSize: TextSize.body
    }
    Repeater {
        model: root.history.rows
        delegate: Item {
            id: row
            required property scannerScanRow modelData
            required property int index
            objectName: "scannerHistoryRow" + index
            width: parent ? parent.width : 0
            height: 56
            ScannerTile { id: rowTile; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; icon: row.modelData.icon; tint: Brand.tone(Brand.dark, row.modelData.role) }
            Column {
                anchors.left: rowTile.right; anchors.leftMargin: 12
                anchors.right: grade.left; anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                AppText { width: parent.width; text: row.modelData.title; color: Brand.ink; font.family: Brand.fontMono; font.pixelSize: TextSize.body; elide: Text.ElideRight }
                AppText { width: parent.width; text: row.modelData.subtitle; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
            }
            AppText { id: grade; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: row.modelData.grade; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
            InkWell {
                anchors.fill: parent
                onTapped: {
                    const scanId = row.modelData.scanId;
                    const controller = root.controller;
                    root.close(true);
                    if (controller) controller.openHistoryScan(scanId);
                }
            }
        }
    }
}
