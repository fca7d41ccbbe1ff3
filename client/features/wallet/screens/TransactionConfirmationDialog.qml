pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The last question before the wallet signs: the title, what is about to happen as labelled
// rows, the warning, and confirm or cancel. It closes with true on confirm, false on cancel and
// nothing when dismissed. Rows marked full (the recipient) wrap instead of being cut.
GlassSheet {
    id: root
    objectName: "transactionConfirmationDialog"
    property string title: ""
    property string description: ""
    // Each {labelKey, valueKey, value, full}.
    property var details: []
    property string warning: ""
    property string confirmText: ""
    property bool processing: false
    fitContent: true
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    function confirmNow() {
        if (root.processing) return;
        root.processing = true;
        root.close(true);
    }

    Column {
        x: 20
        width: root.width - 40
        topPadding: 12
        bottomPadding: 24
        spacing: 14
        SheetGrabHandle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40; height: 4
            color: Brand.withOpacity(Brand.ink, 0.25)
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64; height: 64; radius: 32
            color: Brand.withOpacity(Brand.success, 0.15)
            AppIcon { anchors.centerIn: parent; source: "assets/icons/swap_horiz.svg"; size: 30; color: Brand.success }
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textStyle: "heading"
            text: root.title
            color: Brand.ink
            font.pixelSize: TextSize.headlineLarge
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.description
            color: Brand.mutedStrong
            font.pixelSize: TextSize.body
            wrapMode: Text.WordWrap
            maximumLineCount: 3
        }
        GlassCard {
            id: summary
            objectName: "transactionConfirmationSummary"
            width: parent.width
            padding: 16
            Column {
                width: summary.width - 2 * summary.padding
                spacing: 12
                Repeater {
                    model: root.details
                    Item {
                        id: detailRow
                        required property var modelData
                        required property int index
                        objectName: "transactionDetail" + index
                        readonly property string valueText: modelData.valueKey.length > 0 ? L10n.text(modelData.valueKey) : modelData.value
                        width: parent.width
                        height: modelData.full ? label.height + 4 + fullValue.height : Math.max(label.height, shortValue.height)
                        AppText {
                            id: label
                            anchors.left: parent.left
                            text: L10n.text(detailRow.modelData.labelKey)
                            color: Brand.mutedStrong
                            font.pixelSize: TextSize.body
                        }
                        AppText {
                            id: shortValue
                            visible: !detailRow.modelData.full
                            anchors.right: parent.right
                            anchors.left: label.right
                            anchors.leftMargin: 12
                            horizontalAlignment: Text.AlignRight
                            text: detailRow.valueText
                            color: Brand.ink
                            font.pixelSize: TextSize.body
                            font.weight: Font.DemiBold
                            elide: Text.ElideRight
                        }
                        // An address is read left to right in every language and never cut.
                        TextEdit {
                            id: fullValue
                            objectName: "transactionDetailFull" + detailRow.index
                            textFormat: TextEdit.PlainText
                            visible: detailRow.modelData.full
                            y: label.height + 4
                            width: parent.width
                            readOnly: true
                            selectByMouse: true
                            wrapMode: Text.WrapAnywhere
                            text: detailRow.valueText
                            color: Brand.ink
                            font.family: Brand.fontMono
                            font.pixelSize: TextSize.body
                            font.weight: Font.DemiBold
                            LayoutMirroring.enabled: false
                            horizontalAlignment: L10n.rtl ? Text.AlignRight : Text.AlignLeft
                        }
                    }
                }
            }
        }
        WalletNoticeBox {
            tint: Brand.pinkInk
            icon: "assets/icons/warning_triangle.svg"
            text: root.warning
        }
        BrandButton {
            objectName: "transactionConfirm"
            width: parent.width
            label: root.confirmText
            loading: root.processing
            onClicked: root.confirmNow()
        }
        Item {
            width: parent.width
            height: 40
            AppText {
                objectName: "transactionCancel"
                anchors.centerIn: parent
                text: L10n.cancelButton
                color: Brand.mutedStrong
                font.pixelSize: TextSize.callout
                font.weight: Font.DemiBold
                TapHandler { onTapped: root.close(false) }
            }
        }
    }
}
