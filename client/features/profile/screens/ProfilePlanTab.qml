pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The Current plan tab: the plan, a free plan's VPN time, the plan's details and the device
// and data allowances; without a plan, the account's usage figures.
Column {
    id: tab
    required property var model
    readonly property var plan: model.planCard
    readonly property var usage: model.usage
    spacing: 12

    // Without a plan record.
    Column {
        objectName: "profileNoPlan"
        width: parent.width
        visible: !tab.model.hasPlan
        spacing: 10
        Item { width: 1; height: 24 }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72; height: 72; radius: 20
            color: Brand.faint
            AppIcon { anchors.centerIn: parent; source: "assets/icons/subscription.svg"; size: 32; color: Brand.muted }
        }
        AppText {
            width: parent.width; horizontalAlignment: Text.AlignHCenter
            text: tab.usage.emptyTitle || ""; color: Brand.ink; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold
        }
        ProfileSectionHeader { visible: tab.usage.bandwidth !== undefined || tab.usage.boxes !== undefined; title: L10n.usageSection }
        GlassCard {
            visible: tab.usage.bandwidth !== undefined || tab.usage.boxes !== undefined
            width: parent.width
            padding: 16
            Column {
                width: parent.width
                spacing: 12
                Column {
                    visible: tab.usage.bandwidth !== undefined
                    width: parent.width
                    spacing: 8
                    Item {
                        width: parent.width; height: 36
                        AppIcon { id: pie; anchors.left: parent.left; source: "assets/icons/pie_chart.svg"; size: 20; color: Brand.navActive; anchors.verticalCenter: parent.verticalCenter }
                        Column {
                            anchors.left: pie.right; anchors.leftMargin: 10; anchors.right: percent.left; anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            AppText { width: parent.width; horizontalAlignment: Text.AlignLeft; text: tab.usage.bandwidth ? tab.usage.bandwidth.title : ""; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
                            AppText { width: parent.width; horizontalAlignment: Text.AlignLeft; text: tab.usage.bandwidth ? tab.usage.bandwidth.line : ""; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                        }
                        AppText {
                            id: percent
                            anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                            text: tab.usage.bandwidth ? tab.usage.bandwidth.percent : ""
                            color: Brand.tone(Brand.dark, tab.usage.bandwidth ? tab.usage.bandwidth.colour : "lime")
                            font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold
                        }
                    }
                    Rectangle {
                        width: parent.width; height: 6; radius: 3; color: Brand.faint
                        Rectangle {
                            x: L10n.rtl ? parent.width - width : 0
                            width: parent.width * (tab.usage.bandwidth ? tab.usage.bandwidth.fill : 0); height: 6; radius: 3
                            color: Brand.tone(Brand.dark, tab.usage.bandwidth ? tab.usage.bandwidth.colour : "lime")
                        }
                    }
                }
                Grid {
                    visible: tab.usage.boxes !== undefined
                    width: parent.width
                    columns: 2
                    spacing: 10
                    Repeater {
                        model: tab.usage.boxes || []
                        delegate: Rectangle {
                            id: box
                            required property var modelData
                            width: (tab.width - 32 - 10) / 2; height: 72; radius: 14
                            color: Brand.withOpacity(Brand.tone(Brand.dark, modelData.colour), 0.08)
                            Column {
                                anchors.centerIn: parent
                                spacing: 4
                                AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: box.modelData.icon; size: 18; color: Brand.tone(Brand.dark, box.modelData.colour) }
                                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: box.modelData.value; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold }
                                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: box.modelData.label; color: Brand.muted; font.pixelSize: TextSize.caption }
                            }
                        }
                    }
                }
            }
        }
    }

    // The plan card.
    GlassCard {
        objectName: "profilePlanCard"
        visible: tab.model.hasPlan
        width: parent.width
        padding: 16
        readonly property color tone: Brand.tone(Brand.dark, tab.plan.accent || "lime")
        fillColor: Brand.withOpacity(tone, 0.08)
        borderColor: Brand.withOpacity(tone, 0.25)
        Column {
            width: parent.width
            spacing: 12
            Item {
                width: parent.width; height: 48
                Rectangle {
                    id: crown
                    anchors.left: parent.left
                    width: 48; height: 48; radius: 14
                    color: Brand.withOpacity(Brand.tone(Brand.dark, tab.plan.accent || "lime"), 0.16)
                    AppIcon { anchors.centerIn: parent; source: "assets/icons/crown.svg"; size: 24; color: Brand.tone(Brand.dark, tab.plan.accent || "lime") }
                }
                Column {
                    anchors.left: crown.right; anchors.leftMargin: 12; anchors.right: statePill.left; anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    AppText { objectName: "profilePlanTitle"; width: parent.width; horizontalAlignment: Text.AlignLeft; text: tab.plan.title || ""; color: Brand.ink; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold; elide: Text.ElideRight }
                    AppText { objectName: "profilePlanStatus"; width: parent.width; horizontalAlignment: Text.AlignLeft; text: tab.plan.statusLine || ""; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                }
                GlassPill { id: statePill; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: tab.plan.pill || ""; tint: Brand.tone(Brand.dark, tab.plan.accent || "lime") }
            }
            Item {
                visible: tab.plan.showsDays === true
                width: parent.width; height: 28
                readonly property color tone: Brand.tone(Brand.dark, tab.plan.daysColour || "neutral")
                AppIcon { id: cal; anchors.left: parent.left; source: "assets/icons/calendar.svg"; size: 16; color: parent.tone; anchors.verticalCenter: parent.verticalCenter }
                AppText { objectName: "profilePlanDays"; anchors.left: cal.right; anchors.leftMargin: 8; anchors.verticalCenter: parent.verticalCenter; text: tab.plan.daysText || ""; color: parent.tone; font.pixelSize: TextSize.footnote }
                GlassPill { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: tab.plan.expiryDate || ""; tint: tab.plan.daysColour === "neutral" ? Brand.navActive : parent.tone }
            }
            Rectangle {
                visible: tab.plan.showsDays === true && tab.plan.progress !== undefined
                width: parent.width; height: 4; radius: 2; color: Brand.faint
                Rectangle {
                    x: L10n.rtl ? parent.width - width : 0
                    width: parent.width * (tab.plan.progress || 0); height: 4; radius: 2
                    color: Brand.tone(Brand.dark, tab.plan.daysColour === "neutral" ? "lime" : (tab.plan.daysColour || "lime"))
                }
            }
        }
    }

    // A free plan's VPN time.
    Column {
        visible: tab.model.hasPlan && tab.model.vpnTime.title !== undefined
        width: parent.width
        spacing: 10
        ProfileRingCard {
            objectName: "profileVpnTime"
            entry: tab.model.vpnTime
            centre: tab.model.vpnTime.centre || ""
            centreSmall: tab.model.vpnTime.centreSmall || ""
            centreLabel: tab.model.vpnTime.remaining || ""
        }
        BrandButton {
            objectName: "profileWatchAd"
            width: parent.width
            label: tab.model.vpnTime.button || ""
            iconAsset: "assets/icons/play_circle.svg"
            onClicked: tab.model.watchAdTapped()
        }
    }

    ProfileSectionHeader { visible: tab.model.hasPlan; title: "Plan Details" }
    ProfileCard { objectName: "profilePlanDetails"; visible: tab.model.hasPlan; rows: tab.model.detailRows }

    ProfileSectionHeader { visible: tab.model.hasPlan; title: L10n.usageSection }
    ProfileRingCard {
        objectName: "profileDeviceUsage"
        visible: tab.model.hasPlan
        entry: tab.model.deviceUsage
        centre: tab.model.deviceUsage.count || ""
        centreLabel: tab.model.deviceUsage.ofMax || ""
        centreSize: 28
    }
    ProfileRingCard {
        objectName: "profileBandwidth"
        visible: tab.model.hasPlan && tab.model.bandwidth.title !== undefined
        entry: tab.model.bandwidth
        centre: tab.model.bandwidth.centre || ""
        centreLabel: tab.model.bandwidth.centreLabel || ""
    }
    Item { width: 1; height: 20 }
}
