import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// A transaction the node accepted: "Submitted" with its hash while the receipt is awaited,
// then "Confirmed" or "Failed on chain" as the receipt says, and Done.
Column {
    id: root
    // "pending", "confirmed", "failedOnChain" or "notConfirmed".
    property string status: "pending"
    property string txHash: ""
    // The line under the title once confirmed; the status's own line otherwise.
    property string confirmedText: ""
    signal doneClicked()
    readonly property color tint: status === "confirmed" ? Brand.success
                                  : status === "failedOnChain" ? Brand.danger : Brand.navActive
    width: parent ? parent.width : 0
    spacing: 14
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 72; height: 72; radius: 36
        color: Brand.withOpacity(root.tint, 0.15)
        AppIcon {
            anchors.centerIn: parent
            visible: root.status !== "pending"
            source: root.status === "failedOnChain" ? "assets/icons/danger.svg" : "assets/icons/check_circle.svg"
            size: 36
            color: root.tint
        }
        GlassSpinner { anchors.centerIn: parent; width: 30; height: 30; color: root.tint; visible: root.status === "pending" }
    }
    AppText {
        objectName: "transactionStatusTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        textStyle: "heading"
        text: root.status === "confirmed" ? L10n.transactionConfirmed
              : root.status === "failedOnChain" ? L10n.transactionFailedOnChain : L10n.transactionSubmitted
        color: Brand.ink
        font.pixelSize: TextSize.headlineLarge
    }
    AppText {
        objectName: "transactionStatusLine"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: root.status === "confirmed" ? root.confirmedText
              : root.status === "notConfirmed" ? L10n.transactionNotConfirmedYet
              : root.status === "pending" ? L10n.transactionAwaitingReceipt : ""
        visible: text.length > 0
        color: Brand.mutedStrong
        font.pixelSize: TextSize.body
        maximumLineCount: 6
        wrapMode: Text.WordWrap
    }
    Rectangle {
        width: parent.width
        height: hashColumn.height + 24
        radius: 12
        color: Brand.faintStrong
        Column {
            id: hashColumn
            x: 12; y: 12
            width: parent.width - 24
            spacing: 4
            AppText { width: parent.width; text: L10n.transactionHashLabel; color: Brand.mutedStrong; font.pixelSize: TextSize.small }
            TextEdit {
                objectName: "transactionStatusHash"
                textFormat: TextEdit.PlainText
                width: parent.width
                readOnly: true
                selectByMouse: true
                wrapMode: Text.WrapAnywhere
                text: root.txHash
                color: Brand.ink
                font.family: Brand.fontMono
                font.pixelSize: TextSize.footnote
                LayoutMirroring.enabled: false
                horizontalAlignment: L10n.rtl ? Text.AlignRight : Text.AlignLeft
            }
        }
    }
    BrandButton {
        objectName: "transactionStatusDone"
        width: parent.width
        label: L10n.done
        onClicked: root.doneClicked()
    }
}
