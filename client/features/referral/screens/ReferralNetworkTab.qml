pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Referral

// The network page: the tree picture, every member indented by level, and the earnings per
// level.
ReferralTabPage {
    id: root
    objectName: "referralNetworkTab"
    property ReferralScreenController controller: null
    readonly property var network: controller ? controller.network : ({})
    onReloadAsked: root.controller.refresh()

    ReferralNetworkTree { width: parent.width; tree: root.network.tree || ({}) }

    Column {
        objectName: "referralMembers"
        width: parent.width
        spacing: 8
        GlassSpinner {
            visible: root.network.membersState === "loading"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 32; height: 32
            color: Brand.navActive
        }
        AppText { visible: root.network.membersState === "list"; text: L10n.referralYourNetworkMembers; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold; bottomPadding: 4 }
        Repeater {
            model: root.network.membersState === "list" ? root.network.members : []
            delegate: Item {
                id: member
                required property var modelData
                required property int index
                objectName: "referralMember" + index
                width: parent.width
                height: card.height
                readonly property color tone: Brand.toneFill(Brand.dark, modelData.role, Brand.subtle)
                GlassCard {
                    id: card
                    // From the start edge: the right one in right-to-left scripts.
                    anchors.left: parent.left; anchors.leftMargin: member.modelData.indent
                    width: parent.width - member.modelData.indent
                    radius: 12
                    padding: 12
                    fillColor: Brand.withOpacity(member.tone, 0.1)
                    borderColor: Brand.withOpacity(member.tone, 0.3)
                    Row {
                        width: parent.width
                        spacing: 10
                        Rectangle {
                            width: 36; height: 36; radius: 8
                            color: Brand.withOpacity(member.tone, 0.2)
                            AppIcon { anchors.centerIn: parent; source: "assets/icons/user.svg"; size: 20; color: Brand.tone(Brand.dark, member.modelData.role, Brand.subtle) }
                        }
                        Column {
                            width: parent.width - 46 - earnings.width - 10
                            spacing: 3
                            AppText { width: parent.width; text: member.modelData.username; color: Brand.ink; font.weight: Font.Medium; elide: Text.ElideRight }
                            Row {
                                spacing: 6
                                ReferralRolePill {
                                    height: 18; radius: 4
                                    horizontalPadding: 5
                                    role: member.modelData.role
                                    text: member.modelData.levelText
                                    font.pixelSize: TextSize.tiny
                                }
                                AppText { anchors.verticalCenter: parent.verticalCenter; visible: member.modelData.referrals.length > 0; text: member.modelData.referrals; color: Brand.withOpacity(Brand.ink, 0.5); font.pixelSize: TextSize.caption }
                            }
                        }
                        AppText { id: earnings; anchors.verticalCenter: parent.verticalCenter; text: member.modelData.earnings; color: Brand.navActive; font.pixelSize: TextSize.body; font.weight: Font.Bold }
                    }
                }
            }
        }
        GlassCard {
            objectName: "referralNetworkEmpty"
            visible: root.network.membersState === "empty"
            width: parent.width
            radius: 16
            padding: 40
            Column {
                width: parent.width
                spacing: 10
                AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/users_group.svg"; size: 64; color: Brand.withOpacity(Brand.ink, 0.3) }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.referralNoNetworkMembersYet; color: Brand.withOpacity(Brand.ink, 0.6); font.pixelSize: TextSize.bodyLarge; font.weight: Font.Medium; maximumLineCount: 4 }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.referralShareCodeToStartBuilding; color: Brand.withOpacity(Brand.ink, 0.4); font.pixelSize: TextSize.body; maximumLineCount: 4 }
                GlassButton { objectName: "referralGoShare"; width: parent.width; label: L10n.goShare; onClicked: root.controller.goShare() }
            }
        }
    }

    Column {
        objectName: "referralEarningsByLevel"
        width: parent.width
        spacing: 12
        topPadding: 4
        AppText { visible: (root.network.earnings || []).length > 0; text: L10n.referralEarningsByLevel; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
        GlassSpinner {
            visible: root.network.earningsLoading === true
            anchors.horizontalCenter: parent.horizontalCenter
            width: 28; height: 28
            color: Brand.navActive
        }
        Repeater {
            model: root.network.earnings || []
            delegate: GlassCard {
                id: level
                required property var modelData
                required property int index
                objectName: "referralLevelEarnings" + index
                width: parent.width
                radius: 12
                padding: 14
                readonly property color tone: Brand.toneFill(Brand.dark, modelData.role, Brand.subtle)
                Item {
                    width: parent.width
                    height: 40
                    Rectangle {
                        id: badge
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40; height: 40; radius: 10
                        color: Brand.withOpacity(level.tone, 0.2)
                        AppText { anchors.centerIn: parent; text: level.modelData.badge; color: Brand.tone(Brand.dark, level.modelData.role, Brand.subtle); font.pixelSize: TextSize.footnote; font.weight: Font.Bold }
                    }
                    Column {
                        anchors.left: badge.right; anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { text: level.modelData.label; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
                        AppText { text: level.modelData.referrals; color: Brand.withOpacity(Brand.ink, 0.5); font.pixelSize: TextSize.small }
                    }
                    Column {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { anchors.right: parent.right; text: level.modelData.total; color: Brand.tone(Brand.dark, level.modelData.role, Brand.subtle); font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
                        AppText { anchors.right: parent.right; visible: level.modelData.pending.length > 0; text: level.modelData.pending; color: Brand.pinkInk; font.pixelSize: TextSize.caption }
                    }
                }
            }
        }
    }
}
