import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Ledger

// Stakes in one tier: the amount (with MAX), the lock note and the stake button, which
// follows the wallet's staking flag. StakeSheetController checks the amount and stakes.
GlassSheet {
    id: root
    objectName: "stakeSheet"
    property StakeSheetController controller: null
    property color green: Brand.lime
    property color pink: Brand.brandPink
    readonly property bool ready: controller !== null
    readonly property bool busy: ready && controller.staking
    // A stake came back: the opener shows the success message.
    signal staked(string message)
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    readonly property color muted: Brand.sheetSecondaryText

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Connections {
        target: root.controller
        function onStaked(message) {
            root.staked(message);
            root.close(true);
        }
    }

    Column {
        x: 24
        width: root.width - 48
        topPadding: 12
        bottomPadding: 28
        spacing: 12
        SheetGrabHandle { textColor: root.textColor }
        Item { width: 1; height: 4 }
        AppText { objectName: "stakeSheetTitle"; width: parent.width; text: root.ready ? root.controller.title : ""; color: root.textColor; font.pixelSize: TextSize.headline; font.weight: Font.Bold; elide: Text.ElideRight }
        AppText { width: parent.width; text: root.ready ? root.controller.info : ""; color: root.muted; font.pixelSize: TextSize.footnote; elide: Text.ElideRight }
        Item { width: 1; height: 4 }
        AppText { text: L10n.amountLabel; color: root.textColor; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
        LedgerField {
            id: amount
            objectName: "stakeAmount"
            numeric: true
            hint: root.ready ? root.controller.hint : ""
            ink: root.textColor
            accent: root.green
            onEdited: (text) => root.controller.amountEdited(text)
            AppText { anchors.verticalCenter: parent.verticalCenter; text: "BRELM"; color: root.muted; font.pixelSize: TextSize.footnote }
            Rectangle {
                objectName: "stakeMax"
                anchors.verticalCenter: parent.verticalCenter
                width: maxText.implicitWidth + 16; height: 28; radius: 8
                color: Brand.withOpacity(root.green, 0.16)
                AppText { id: maxText; anchors.centerIn: parent; text: L10n.max; color: root.green; font.pixelSize: TextSize.small; font.weight: Font.Bold }
                MouseArea { anchors.fill: parent; onClicked: amount.setText(root.controller.maxAmount()) }
            }
        }
        AppText { objectName: "stakeFieldError"; width: parent.width; visible: text.length > 0; text: root.ready ? root.controller.fieldError : ""; color: Brand.danger; font.pixelSize: TextSize.footnote; wrapMode: Text.Wrap }
        Rectangle {
            width: parent.width
            height: lockRow.implicitHeight + 24
            radius: 14
            color: Brand.withOpacity(root.pink, 0.12)
            Row {
                id: lockRow
                x: 14; y: 12
                width: parent.width - 28
                spacing: 10
                AppIcon { size: 18; source: "assets/icons/hourglass.svg"; color: root.pink }
                AppText { objectName: "stakeLockNote"; width: parent.width - 28; text: root.ready ? root.controller.lockNote : ""; color: root.textColor; font.pixelSize: TextSize.footnote; wrapMode: Text.Wrap }
            }
        }
        Item { width: 1; height: 4 }
        GlassButton {
            objectName: "stakeSubmit"
            width: parent.width
            height: 52
            enabled: !root.busy
            label: root.busy ? "" : L10n.stakeTokensButton
            onClicked: root.controller.submit(amount.text)
            GlassSpinner { anchors.centerIn: parent; visible: root.busy; width: 20; height: 20; stroke: 2; color: "white" }
        }
    }
}
