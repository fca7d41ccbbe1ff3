pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Scanner

// The sort choice: the direction pill keeps the sheet open, a chosen option closes it.
ScannerSheet {
    id: root
    objectName: "scannerSortSheet"
    property DevicesTabController controller: null
    readonly property var l: controller ? controller.deviceList : ({})
    title: L10n.sortDevices
    icon: "assets/icons/arrow_up.svg"
    InkWell {
        objectName: "scannerSortDirection"
        width: dirRow.implicitWidth + 20; height: 32; radius: 16
        onTapped: if (root.controller) root.controller.toggleSortDirection()
        Rectangle { anchors.fill: parent; radius: 16; color: Brand.withOpacity(Brand.navActive, 0.14) }
        Row {
            id: dirRow
            anchors.centerIn: parent
            spacing: 4
            AppIcon { source: root.l.sortAscending ? "assets/icons/arrow_up.svg" : "assets/icons/arrow_down.svg"; size: 14; color: Brand.navActive }
            AppText { text: root.l.sortAscending ? L10n.asc : L10n.desc; color: Brand.navActive; font.pixelSize: TextSize.small; font.weight: Font.Bold }
        }
    }
    Repeater {
        model: root.controller ? root.controller.sortOptions : []
        delegate: Rectangle {
            id: option
            required property scannerOption modelData
            required property int index
            objectName: "scannerSortOption" + index
            width: parent ? parent.width : 0
            height: 52; radius: 14
            color: modelData.selected ? Brand.withOpacity(Brand.navActive, 0.12) : "transparent"
            border.width: modelData.selected ? 1 : 0
            border.color: Brand.navActive
            AppIcon { id: optionIcon; anchors.left: parent.left; anchors.leftMargin: 14; anchors.verticalCenter: parent.verticalCenter; source: option.modelData.icon; size: 18; color: option.modelData.selected ? Brand.navActive : Brand.muted }
            AppText { anchors.left: optionIcon.right; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter; text: option.modelData.label; color: option.modelData.selected ? Brand.navActive : Brand.ink; font.pixelSize: TextSize.body; font.weight: option.modelData.selected ? Font.DemiBold : Font.Normal }
            Rectangle {
                visible: option.modelData.selected
                anchors.right: parent.right; anchors.rightMargin: 14; anchors.verticalCenter: parent.verticalCenter
                width: 20; height: 20; radius: 10; color: Brand.navActive
                AppIcon { anchors.centerIn: parent; source: "assets/icons/check.svg"; size: 12; color: Brand.onLime }
            }
            InkWell {
                anchors.fill: parent; radius: 14
                onTapped: {
                    if (root.controller) root.controller.chooseSort(option.index);
                    root.close(true);
                }
            }
        }
    }
}
