pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The notification choices of the monitor, shown as they stand: this simulation sends no
// notifications, so the switches take no taps.
GlassSheet {
    id: sheet
    objectName: "notificationSettings"
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    // A literal list of this sheet's own: no C++ type names its rows.
    readonly property var options: [
        { title: L10n.newBreaches, description: L10n.alertWhenMonitoredEmailsInBreaches, on: true },
        { title: L10n.weeklySummary, description: L10n.getWeeklySummaryOfMonitoringStatus, on: false },
        { title: L10n.criticalOnly, description: L10n.onlyNotifyForCriticalBreaches, on: false }
    ]
    Column {
        x: 24
        width: sheet.width - 48
        spacing: 14
        Item { width: 1; height: 4 }
        SheetGrabHandle { textColor: sheet.textColor }
        AppText { width: parent.width; text: L10n.notificationSettings; font.pixelSize: TextSize.headline; font.weight: Font.Bold; color: sheet.textColor }
        Repeater {
            model: sheet.options
            delegate: Item {
                id: option
                // A row of this sheet's own literal list: no C++ type names it.
                required property var modelData
                width: parent.width
                height: 52
                Column {
                    width: parent.width - toggle.width - 16
                    anchors.verticalCenter: parent.verticalCenter
                    AppText { width: parent.width; text: option.modelData.title; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; color: sheet.textColor }
                    AppText { width: parent.width; text: option.modelData.description; font.pixelSize: TextSize.small; color: Brand.text3 }
                }
                GlassSwitch { id: toggle; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; compact: true; checked: option.modelData.on; locked: true }
            }
        }
        ToolBanner { width: parent.width }
        Item { width: 1; height: 20 }
    }
}
