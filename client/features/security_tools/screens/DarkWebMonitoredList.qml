pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.SecurityTools

// The monitored addresses, each with a new check and its removal, or the empty state.
Column {
    id: root
    property DarkWebMonitorController controller: null
    // Texts from a QStringList, which Qt 6.4's qmllint does not take for a list<string>.
    readonly property var emails: controller ? controller.monitoredEmails : []
    spacing: 10
    Row {
        width: root.width
        spacing: 8
        visible: root.emails.length > 0
        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 18; source: "assets/icons/eye.svg"; color: Brand.navActive }
        AppText { objectName: "monitoredTitle"; anchors.verticalCenter: parent.verticalCenter; text: root.controller ? root.controller.monitoredTitle : ""; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold; color: Brand.text }
    }
    Repeater {
        model: root.emails
        delegate: Rectangle {
            id: card
            required property string modelData
            required property int index
            objectName: "monitored" + index
            width: root.width
            height: 64
            radius: 14
            color: Brand.faint
            border.color: Brand.border
            Rectangle {
                id: tile
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 40; height: 40; radius: 12
                color: Brand.withOpacity(Brand.brandPink, 0.15)
                AppIcon { anchors.centerIn: parent; size: 20; source: "assets/icons/email.svg"; color: Brand.brandPink }
            }
            Column {
                anchors.left: tile.right
                anchors.leftMargin: 12
                anchors.right: actions.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                AppText { width: parent.width; text: card.modelData; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; color: Brand.text }
                Row {
                    spacing: 6
                    Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 6; height: 6; radius: 3; color: Brand.text3 }
                    AppText { objectName: "monitoredState" + card.index; text: L10n.sampleNotMonitored; font.pixelSize: TextSize.small; color: Brand.text3 }
                }
            }
            Row {
                id: actions
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                GlassCircleButton { objectName: "recheck" + card.index; iconAsset: "assets/icons/refresh.svg"; onClicked: root.controller.check(card.modelData) }
                GlassCircleButton { objectName: "remove" + card.index; iconAsset: "assets/icons/trash.svg"; onClicked: root.controller.removeMonitored(card.modelData) }
            }
        }
    }
    Rectangle {
        width: root.width
        visible: root.emails.length > 0
        height: note.implicitHeight + 24
        radius: 14
        color: Brand.faint
        border.color: Brand.withOpacity(Brand.brandPink, 0.3)
        AppText { id: note; objectName: "monitoredNote"; x: 12; y: 12; width: parent.width - 24; maximumLineCount: 3; text: L10n.sampleNoAlertsSent; font.pixelSize: TextSize.footnote; color: Brand.text }
    }
    GlassCard {
        objectName: "noMonitored"
        width: root.width
        visible: root.emails.length === 0
        Column {
            width: parent.width
            spacing: 8
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 40; source: "assets/icons/eye_closed.svg"; color: Brand.text3 }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.noMonitoredEmails; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold; color: Brand.text }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.searchForEmailToStartMonitoring; font.pixelSize: TextSize.footnote; color: Brand.text3 }
        }
    }
}
