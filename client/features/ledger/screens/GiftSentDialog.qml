import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// After a gift: a check mark, "Gift Sent!", who received how much, and "Done".
GlassSheet {
    id: root
    objectName: "giftSentDialog"
    property string message: ""
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    property color green: Brand.lime

    Column {
        x: 24
        width: root.width - 48
        topPadding: 28
        bottomPadding: 24
        spacing: 14
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72; height: 72; radius: 36
            color: Brand.withOpacity(root.green, 40 / 255)
            AppIcon { anchors.centerIn: parent; size: 38; source: "assets/icons/check_plain.svg"; color: root.green }
        }
        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.giftSentTitle; color: root.textColor; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold }
        AppText {
            objectName: "giftSentText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.message
            color: Brand.dialogSecondaryText
            font.pixelSize: TextSize.callout
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: 6 }
        GlassButton { objectName: "giftSentDone"; width: parent.width; height: 52; label: L10n.done; onClicked: root.close(undefined) }
    }
}
