import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.SecurityTools

// A finding's details: verdict, description, path and the detail rows; a suspicious finding
// can be quarantined, which drops it from the sample results after the dialog has closed.
ToolDialog {
    id: root
    objectName: "findingDetails"
    property PersistenceScannerController controller: null
    property persistenceItemView entry
    readonly property color risk: Brand.tone(Brand.dark, entry.riskLevel === "high" ? "danger" : entry.riskLevel === "medium" ? "pink" : "accent")
    dialogWidth: 500
    title: entry.name

    Column {
        width: parent.width
        spacing: 12
        AppText { text: root.entry.categoryName; color: Brand.text3; font.pixelSize: TextSize.small }
        Rectangle {
            width: parent.width
            height: 40
            radius: 10
            color: Brand.withOpacity(root.risk, 0.12)
            Row {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; color: root.risk; source: root.entry.isSuspicious ? "assets/icons/warning.svg" : "assets/icons/verified_check.svg" }
                AppText { anchors.verticalCenter: parent.verticalCenter; text: root.entry.isSuspicious ? L10n.suspiciousInvestigationRequired : L10n.verifiedSafe; font.pixelSize: TextSize.footnote; font.weight: Font.Bold; color: root.risk }
            }
        }
        AppText { width: parent.width; text: root.entry.description; wrapMode: Text.WordWrap; font.pixelSize: TextSize.footnote; color: Brand.text }
        Rectangle {
            width: parent.width
            height: pathColumn.implicitHeight + 20
            radius: 10
            color: Brand.faint
            Column {
                id: pathColumn
                x: 10; y: 10
                width: parent.width - 20
                AppText { text: L10n.pathLabel; font.pixelSize: TextSize.caption; color: Brand.text3 }
                AppText { width: parent.width; textStyle: "mono"; wrapMode: Text.WrapAnywhere; text: root.entry.path; font.pixelSize: TextSize.small; color: Brand.text }
            }
        }
        Repeater {
            model: root.entry.details
            delegate: Row {
                id: detail
                required property toolDetailLine modelData
                spacing: 8
                AppText { width: 80; text: detail.modelData.label; color: Brand.text3; font.pixelSize: TextSize.small }
                AppText { width: 364; text: detail.modelData.value; color: Brand.text; font.pixelSize: TextSize.small; wrapMode: Text.WrapAnywhere }
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 12
            ToolChip {
                objectName: "quarantineFinding"
                visible: root.entry.isSuspicious
                implicitHeight: 38
                tone: Brand.danger
                chosen: true
                label: L10n.quarantine
                onTapped: { const serial = root.entry.serial; const c = root.controller; root.close(); c.quarantine(serial); }
            }
            ToolButton { objectName: "closeFinding"; label: L10n.close; onClicked: root.close() }
        }
    }
}
