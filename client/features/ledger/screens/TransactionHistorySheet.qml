pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Ledger

// The one history of token and credit movements, newest first, with its filter chips; a tap
// on an entry opens its details. TransactionHistoryController builds every row.
GlassSheet {
    id: root
    objectName: "transactionHistorySheet"
    property TransactionHistoryController controller: null
    property color green: Brand.lime
    readonly property bool ready: controller !== null
    // A row was tapped: the opener shows its details.
    signal detailsRequested(var details)
    fitContent: false
    draggable: true
    fraction: 0.9
    minFraction: 0.5
    maxFraction: 0.95
    scroller: list
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    readonly property color muted: Brand.sheetSecondaryText

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Binding { target: root.controller; property: "themeDark"; value: root.themeDark; when: root.ready }
    onReadyChanged: if (ready) controller.load()

    Column {
        id: top
        width: root.width
        Item { width: 1; height: 12 }
        SheetGrabHandle { textColor: root.textColor }
        Item { width: 1; height: 14 }
        Row {
            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.right: parent.right
            anchors.rightMargin: 16
            height: 40
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 76
                text: L10n.transactionHistory
                color: root.textColor
                font.pixelSize: TextSize.headline; font.weight: Font.Bold
                elide: Text.ElideRight; maximumLineCount: 1
            }
            TapFeedbackButton { objectName: "historyRefresh"; anchors.verticalCenter: parent.verticalCenter; iconAsset: "assets/icons/refresh.svg"; iconColor: root.muted; onTapped: root.controller.load() }
            TapFeedbackButton { objectName: "historyClose"; anchors.verticalCenter: parent.verticalCenter; iconAsset: "assets/icons/close.svg"; iconColor: root.muted; onTapped: root.close(undefined) }
        }
        Item { width: 1; height: 10 }
        Row {
            anchors.left: parent.left
            anchors.leftMargin: 24
            spacing: 8
            Repeater {
                model: [
                    { filter: "all", label: L10n.allTransactions },
                    { filter: "brelm", label: L10n.brelmCurrency },
                    { filter: "credits", label: L10n.creditsUnit }
                ]
                delegate: Rectangle {
                    id: chip
                    required property var modelData
                    readonly property bool selected: root.ready && root.controller.filter === modelData.filter
                    readonly property bool pinkChip: modelData.filter === "credits"
                    objectName: "historyChip_" + modelData.filter
                    width: chipLabel.implicitWidth + 28
                    height: 34
                    radius: 17
                    color: !selected ? Brand.withOpacity(root.textColor, 15 / 255)
                                     : (pinkChip ? Brand.brandPink : Brand.withOpacity(root.green, root.themeDark ? 0x24 / 255 : 0x33 / 255))
                    Behavior on color { ColorAnimation { duration: 200 } }
                    AppText {
                        id: chipLabel
                        anchors.centerIn: parent
                        text: chip.modelData.label
                        color: !chip.selected ? root.muted : (chip.pinkChip ? Brand.onPink : root.green)
                        font.pixelSize: TextSize.footnote
                        font.weight: chip.selected ? Font.DemiBold : Font.Normal
                        Behavior on color { ColorAnimation { duration: 200 } }
                    }
                    MouseArea { anchors.fill: parent; onClicked: root.controller.selectFilter(chip.modelData.filter) }
                }
            }
        }
        Item { width: 1; height: 12 }
    }

    Item {
        id: body
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        width: root.width
        GlassSpinner {
            objectName: "historyLoading"
            anchors.centerIn: parent
            visible: !root.ready || root.controller.loading
            color: root.green
        }
        Column {
            objectName: "historyError"
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 10
            visible: root.ready && !root.controller.loading && root.controller.failed
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 56; source: "assets/icons/danger.svg"; color: Brand.withOpacity(Brand.danger, 0.7) }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.failedToLoadTransactions; color: root.textColor; font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold }
            AppText {
                objectName: "historyRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.retry; color: root.green; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold
                MouseArea { anchors.fill: parent; anchors.margins: -10; onClicked: root.controller.load() }
            }
        }
        Column {
            objectName: "historyEmpty"
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 8
            visible: root.ready && !root.controller.loading && !root.controller.failed && root.controller.rows.count === 0
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 64; source: "assets/icons/receipt.svg"; color: root.muted }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noTransactionsYet; color: root.textColor; font.pixelSize: TextSize.subtitle; font.weight: Font.DemiBold }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.transactionsWillAppearHere; color: root.muted; font.pixelSize: TextSize.body; wrapMode: Text.Wrap }
        }
        ListView {
            id: list
            objectName: "historyList"
            anchors.fill: parent
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            visible: root.ready && !root.controller.loading && !root.controller.failed && count > 0
            // The sheet drives the scrolling (it grows first), so the list takes no drags itself.
            interactive: false
            clip: true
            spacing: 10
            bottomMargin: 24
            model: root.ready ? root.controller.rows : null
            delegate: GlassCard {
                id: row
                required property string icon
                required property color iconColor
                required property string label
                required property string time
                required property string amount
                required property color amountColor
                required property int index
                objectName: "historyRow" + index
                width: ListView.view.width
                height: 68
                radius: 16
                padding: 0
                tappable: true
                onTapped: root.detailsRequested(root.controller.details(row.index))
                Rectangle {
                    id: badge
                    anchors.left: parent.left; anchors.leftMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40; height: 40; radius: 20
                    color: Brand.withOpacity(row.iconColor, 0.15)
                    AppIcon { anchors.centerIn: parent; size: 20; source: row.icon; color: row.iconColor }
                }
                Column {
                    anchors.left: badge.right; anchors.leftMargin: 12
                    anchors.right: amountText.left; anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    AppText { width: parent.width; text: row.label; color: root.textColor; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; elide: Text.ElideRight; maximumLineCount: 1 }
                    AppText { width: parent.width; text: row.time; color: root.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                }
                AppText {
                    id: amountText
                    objectName: "historyAmount" + row.index
                    anchors.right: parent.right; anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.amount
                    color: row.amountColor
                    font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold
                }
            }
        }
    }
}
