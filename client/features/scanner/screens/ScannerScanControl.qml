pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.Scanner

// The scan control: the network range, the three scan types and the start button.
GlassCard {
    id: root
    objectName: "scannerScanControl"
    property DevicesTabController controller: null
    readonly property var c: controller ? controller.scanControl : ({})
    Column {
        width: parent.width
        spacing: 12
        Row {
            spacing: 10
            ScannerTile { icon: "assets/icons/scanner.svg" }
            Column {
                AppText { text: root.c.title || ""; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold }
                AppText { text: root.c.subtitle || ""; color: Brand.muted; font.pixelSize: TextSize.small }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Brand.border }
        AppText { text: root.c.rangeLabel || ""; color: Brand.muted; font.pixelSize: TextSize.small }
        Rectangle {
            width: parent.width; height: 48; radius: 14
            color: Brand.faint
            border.width: 1
            border.color: rangeInput.activeFocus ? Brand.withOpacity(Brand.navActive, 0.6) : Brand.glassBorder
            AppIcon { id: lanIcon; anchors.left: parent.left; anchors.leftMargin: 14; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/lan.svg"; size: 18; color: Brand.muted }
            TextInput {
                id: rangeInput
                objectName: "scannerRangeField"
                anchors.left: lanIcon.right; anchors.leftMargin: 10
                anchors.right: parent.right; anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                text: root.controller ? root.controller.cidrText : ""
                color: Brand.ink
                font.family: Brand.fontMono
                font.pixelSize: TextSize.callout
                clip: true
                selectByMouse: true
                horizontalAlignment: TextInput.AlignLeft
                onTextEdited: if (root.controller) root.controller.cidrText = text
                AppText { visible: rangeInput.text.length === 0; text: root.c.hint || ""; color: Brand.inactive; font.family: Brand.fontMono; font.pixelSize: TextSize.callout }
            }
        }
        Row {
            id: chips
            width: parent.width
            spacing: 8
            Repeater {
                model: root.c.chips || []
                delegate: Rectangle {
                    id: chip
                    required property scannerScanChip modelData
                    required property int index
                    objectName: "scannerScanType" + index
                    width: (chips.width - 16) / 3
                    height: 64
                    radius: 14
                    color: modelData.selected ? Brand.withOpacity(Brand.navActive, 0.16) : Brand.faint
                    border.width: 1
                    border.color: modelData.selected ? Brand.navActive : Brand.glassBorder
                    Behavior on color { ColorAnimation { duration: 200 } }
                    Column {
                        anchors.centerIn: parent
                        spacing: 3
                        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: chip.modelData.icon; size: 18; color: chip.modelData.selected ? Brand.navActive : Brand.muted }
                        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: chip.modelData.label; color: chip.modelData.selected ? Brand.navActive : Brand.ink; font.pixelSize: TextSize.footnote; font.weight: chip.modelData.selected ? Font.Bold : Font.Normal }
                        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: chip.modelData.hint; color: Brand.muted; font.pixelSize: TextSize.tiny }
                    }
                    InkWell { anchors.fill: parent; radius: 14; onTapped: if (root.controller) root.controller.selectScanType(chip.index) }
                }
            }
        }
        BrandButton {
            objectName: "scannerStartButton"
            width: parent.width
            height: 52
            label: root.c.button || ""
            iconAsset: root.c.busy ? "" : "assets/icons/play.svg"
            loading: root.c.busy === true
            enabled: root.c.enabled === true
            opacity: enabled ? 1 : 0.5
            onClicked: if (root.controller) root.controller.startScan()
        }
    }
}
