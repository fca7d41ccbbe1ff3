import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Ledger

// The service-only credits as a count and as VPN time, with the gift action.
GlassCard {
    id: root
    objectName: "serviceCreditsCard"
    property WalletScreenController controller: null
    signal infoRequested()
    signal giftRequested()
    readonly property color green: controller ? controller.green : Brand.lime
    readonly property color pink: controller ? controller.pink : Brand.brandPink
    readonly property color ink: controller ? controller.textColor : Brand.text
    padding: 18
    radius: 24
    height: column.implicitHeight + 36

    Column {
        id: column
        width: parent.width
        spacing: 16
        Row {
            width: parent.width
            spacing: 12
            Rectangle {
                width: 44; height: 44; radius: 13
                gradient: Gradient {
                    GradientStop { position: 0; color: Brand.brandPink }
                    GradientStop { position: 1; color: Brand.pinkInk }
                }
                AppIcon { anchors.centerIn: parent; size: 22; source: "assets/icons/ticket.svg"; color: Brand.onPink }
            }
            AppText {
                width: parent.width - 44 - 36 - 24
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.serviceCredits
                color: root.ink
                font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold
                elide: Text.ElideRight
            }
            GlassCard {
                objectName: "creditsInfoButton"
                width: 36; height: 36; radius: 18; padding: 0
                anchors.verticalCenter: parent.verticalCenter
                tappable: true
                onTapped: root.infoRequested()
                AppIcon { anchors.centerIn: parent; size: 18; source: "assets/icons/question_circle.svg"; color: Brand.text2 }
            }
        }
        Rectangle {
            width: parent.width
            height: 96
            radius: 18
            color: Brand.withOpacity(root.ink, 10 / 255)
            Column {
                anchors.left: parent.left
                anchors.leftMargin: 18
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - badge.width - 48
                AppText {
                    objectName: "creditCount"
                    width: parent.width
                    text: root.controller ? root.controller.creditCount : ""
                    color: root.ink
                    font.pixelSize: TextSize.figureGiant; font.weight: Font.Bold
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 18
                }
                AppText { text: L10n.creditsUnit; color: Brand.text2; font.pixelSize: TextSize.body }
            }
            Rectangle {
                id: badge
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(badgeColumn.implicitWidth + 28, 96)
                height: 64
                radius: 16
                color: Brand.withOpacity(root.green, 30 / 255)
                border.color: Brand.withOpacity(root.green, 80 / 255)
                Column {
                    id: badgeColumn
                    anchors.centerIn: parent
                    spacing: 2
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 6
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; source: "assets/icons/clock_circle.svg"; color: root.green }
                        AppText { objectName: "vpnTime"; text: root.controller ? root.controller.vpnTime : ""; color: root.green; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
                    }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.vpnTimeLabel; color: Brand.text2; font.pixelSize: TextSize.small }
                }
            }
        }
        GlassCard {
            objectName: "giftButton"
            width: parent.width
            height: 50
            radius: 16
            padding: 0
            tappable: true
            onTapped: root.giftRequested()
            Row {
                anchors.centerIn: parent
                spacing: 8
                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 20; source: "assets/icons/gift.svg"; color: root.pink }
                AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.gift; color: root.pink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
            }
        }
        Row {
            width: parent.width
            spacing: 8
            AppIcon { size: 16; source: "assets/icons/info_circle.svg"; color: Brand.text3 }
            AppText { width: parent.width - 24; text: L10n.creditsUsageHint; color: Brand.text3; font.pixelSize: TextSize.small; maximumLineCount: 2; elide: Text.ElideRight; wrapMode: Text.Wrap }
        }
    }
}
