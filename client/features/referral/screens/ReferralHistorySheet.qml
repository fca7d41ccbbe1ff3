pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Referral

// The commission history: one card per commission, and while more pages exist a progress row
// at the end whose drawing asks for the next page.
GlassSheet {
    id: root
    objectName: "referralHistorySheet"
    property ReferralScreenController controller: null
    readonly property var history: controller ? controller.history : ({})
    fitContent: false
    draggable: true
    fraction: 0.7
    minFraction: 0.4
    maxFraction: 0.95
    scroller: list
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Item {
        anchors.fill: parent
        SheetGrabHandle {
            id: handle
            y: 10
            textColor: root.textColor
        }
        Item {
            id: headerRow
            x: 20
            y: handle.y + handle.height + 12
            width: parent.width - 40
            height: 36
            AppIcon { id: headerIcon; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/history.svg"; size: 24; color: Brand.navActive }
            AppText { anchors.left: headerIcon.right; anchors.leftMargin: 10; anchors.right: closeButton.left; anchors.verticalCenter: parent.verticalCenter; text: L10n.referralCommissionHistory; color: root.textColor; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold; elide: Text.ElideRight }
            AppIcon {
                id: closeButton
                objectName: "referralHistoryClose"
                anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                source: "assets/icons/close_circle.svg"; size: 24; color: Brand.withOpacity(root.textColor, 0.5)
                MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.close(undefined) }
            }
        }
        Rectangle { id: divider; y: headerRow.y + headerRow.height + 12; width: parent.width; height: 1; color: Brand.withOpacity(root.textColor, 0.1) }

        GlassSpinner {
            objectName: "referralHistoryLoading"
            visible: root.history.state === "loading"
            anchors.horizontalCenter: parent.horizontalCenter
            y: divider.y + 60
            width: 32; height: 32
            color: Brand.navActive
        }
        Column {
            objectName: "referralHistoryEmpty"
            visible: root.history.state === "empty"
            x: 24
            width: parent.width - 48
            y: divider.y + 40
            spacing: 10
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/history.svg"; size: 64; color: Brand.withOpacity(root.textColor, 0.3) }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.referralNoCommissionHistoryYet; color: Brand.withOpacity(root.textColor, 0.6); font.pixelSize: TextSize.bodyLarge }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.referralWhenReferralsSubscribe; color: Brand.withOpacity(root.textColor, 0.4); font.pixelSize: TextSize.body; maximumLineCount: 4 }
        }
        ListView {
            id: list
            objectName: "referralHistoryList"
            visible: root.history.state === "list"
            anchors.top: divider.bottom
            anchors.bottom: parent.bottom
            x: 16
            width: parent.width - 32
            topMargin: 8
            bottomMargin: 8
            clip: true
            interactive: false
            model: root.history.state === "list" ? root.history.rows : []
            delegate: Item {
                id: row
                required property var modelData
                required property int index
                objectName: "referralCommission" + index
                width: list.width
                height: card.height + 12
                GlassCard {
                    id: card
                    width: parent.width
                    radius: 20
                    padding: 16
                    Column {
                        width: parent.width
                        spacing: 12
                        Item {
                            width: parent.width
                            height: 22
                            Row {
                                spacing: 8
                                ReferralRolePill {
                                    radius: 6
                                    horizontalPadding: 6
                                    role: row.modelData.levelRole
                                    text: row.modelData.levelText
                                }
                                ReferralRolePill {
                                    objectName: "referralCommissionStatus" + row.index
                                    radius: 6
                                    horizontalPadding: 6
                                    role: row.modelData.statusRole
                                    text: row.modelData.status
                                    font.weight: Font.Normal
                                }
                            }
                            AppText { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: row.modelData.date; color: Brand.withOpacity(root.textColor, 0.5); font.pixelSize: TextSize.small }
                        }
                        Item {
                            width: parent.width
                            height: fromColumn.height
                            Column {
                                id: fromColumn
                                width: parent.width - amount.width - 8
                                spacing: 4
                                AppText { objectName: "referralCommissionFrom" + row.index; width: parent.width; text: row.modelData.from; color: root.textColor; font.pixelSize: TextSize.body; elide: Text.ElideRight }
                                AppText { width: parent.width; text: row.modelData.share; color: Brand.withOpacity(root.textColor, 0.6); font.pixelSize: TextSize.small }
                            }
                            AppText { id: amount; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: row.modelData.amount; color: Brand.navActive; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold }
                        }
                    }
                }
            }
            footer: Item {
                width: list.width
                height: root.history.hasMore === true ? 64 : 0
                GlassSpinner {
                    objectName: "referralHistoryMore"
                    visible: root.history.hasMore === true
                    anchors.centerIn: parent
                    width: 28; height: 28
                    color: Brand.navActive
                }
            }
            // The progress row came into view: the next page.
            function reachEnd() { if (atYEnd && count > 0 && root.history.hasMore === true) root.controller.historyEndReached(); }
            onAtYEndChanged: reachEnd()
            onContentHeightChanged: reachEnd()
        }
    }
}
