pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Wallet

// The auto-lock picker over the security page's controller: the six time-outs, the current one
// marked; a tap saves the choice and closes the sheet.
GlassSheet {
    id: root
    objectName: "walletAutoLockSheet"
    property WalletSecurityController controller: null
    fitContent: true
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Column {
        x: 20
        width: root.width - 40
        topPadding: 12
        bottomPadding: 24
        spacing: 8
        SheetGrabHandle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40; height: 4
            color: Brand.withOpacity(Brand.ink, 0.25)
        }
        WalletSheetHeader {
            width: parent.width
            icon: "assets/icons/clock_circle.svg"
            title: L10n.autoLockTimeout
        }
        Repeater {
            model: root.controller ? root.controller.autoLockChoices : []
            Item {
                id: choice
                required property var modelData
                required property int index
                objectName: "walletAutoLockChoice" + index
                width: parent.width
                height: 52
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: choice.modelData.current ? Brand.faintStrong : "transparent"
                }
                AppText {
                    anchors.left: parent.left
                    anchors.leftMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    text: choice.modelData.text
                    color: Brand.ink
                    font.pixelSize: TextSize.bodyLarge
                    font.weight: choice.modelData.current ? Font.DemiBold : Font.Normal
                }
                AppIcon {
                    objectName: "walletAutoLockCurrent" + choice.index
                    visible: choice.modelData.current
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    source: "assets/icons/check_circle.svg"
                    size: 22
                    color: Brand.success
                }
                TapHandler {
                    onTapped: {
                        root.controller.setAutoLock(choice.modelData.minutes);
                        root.close(choice.modelData.minutes);
                    }
                }
            }
        }
    }
}
