pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// One history entry: its badge, label, time and amount, then its type and description.
GlassSheet {
    id: root
    objectName: "transactionDetailsSheet"
    property var details: ({})
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    readonly property color muted: Brand.sheetSecondaryText

    component DetailRow: Row {
        id: detailRow
        property string label
        property string value
        width: parent ? parent.width : 0
        AppText { width: detailRow.width * 2 / 5; text: detailRow.label; color: root.muted; font.pixelSize: TextSize.body; elide: Text.ElideRight; maximumLineCount: 1 }
        AppText {
            width: detailRow.width * 3 / 5
            horizontalAlignment: Text.AlignRight
            text: detailRow.value; color: root.textColor; font.pixelSize: TextSize.body; font.weight: Font.Medium
            elide: Text.ElideRight; maximumLineCount: 1
        }
    }

    Column {
        x: 24
        width: root.width - 48
        topPadding: 12
        bottomPadding: 28
        spacing: 16
        SheetGrabHandle { textColor: root.textColor }
        Item {
            width: parent.width
            height: 48
            Rectangle {
                id: badge
                anchors.verticalCenter: parent.verticalCenter
                width: 48; height: 48; radius: 24
                color: Brand.withOpacity(root.details.iconColor || Brand.lime, 0.15)
                AppIcon { anchors.centerIn: parent; size: 24; source: root.details.icon || ""; color: root.details.iconColor || Brand.lime }
            }
            Column {
                anchors.left: badge.right; anchors.leftMargin: 12
                anchors.right: amount.left; anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                AppText { objectName: "detailsLabel"; width: parent.width; text: root.details.label || ""; color: root.textColor; font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold; elide: Text.ElideRight; maximumLineCount: 1 }
                AppText { width: parent.width; text: root.details.time || ""; color: root.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
            }
            AppText {
                id: amount
                objectName: "detailsAmount"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.details.amount || ""
                color: root.details.amountColor || Brand.lime
                font.pixelSize: TextSize.subtitle; font.weight: Font.Bold
            }
        }
        Rectangle { width: parent.width; height: 1; color: Brand.withOpacity(root.textColor, 25 / 255) }
        DetailRow { label: L10n.typeLabel; value: root.details.type || "" }
        DetailRow { objectName: "detailsDescription"; label: L10n.descriptionLabel; value: root.details.description || "" }
    }
}
