pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The tier, the way to the next one and the five tier badges.
GlassCard {
    id: root
    objectName: "referralMilestone"
    property var milestone: ({})
    radius: 20
    padding: 20
    Column {
        width: parent.width
        spacing: 14
        Row {
            width: parent.width
            spacing: 12
            AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/cup_star.svg"; size: 28; color: Brand.brandPink }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 28 - 48 - 24
                AppText { text: L10n.referralYourProgress; color: Brand.mutedStrong; font.pixelSize: TextSize.small }
                AppText { objectName: "referralTierTitle"; width: parent.width; text: root.milestone.title || ""; color: Brand.ink; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold; elide: Text.ElideRight }
            }
            Rectangle {
                width: 48; height: 48; radius: 24
                color: Brand.brandPink
                AppIcon { anchors.centerIn: parent; source: root.milestone.icon || ""; size: 24; color: "white" }
            }
        }
        Column {
            objectName: "referralNextTier"
            visible: root.milestone.hasNext === true
            width: parent.width
            spacing: 8
            Item {
                width: parent.width
                height: nextLine.height
                AppText { id: nextLine; anchors.left: parent.left; text: root.milestone.nextLine || ""; color: Brand.ink; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
                AppText { objectName: "referralProgressText"; anchors.right: parent.right; text: root.milestone.progressText || ""; color: Brand.mutedStrong; font.pixelSize: TextSize.small }
            }
            Rectangle {
                width: parent.width; height: 8; radius: 4
                color: Brand.withOpacity(Brand.ink, 0.1)
                Rectangle {
                    width: parent.width * Math.max(0, Math.min(1, root.milestone.progress || 0))
                    height: parent.height; radius: 4
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Brand.lime }
                        GradientStop { position: 1; color: Brand.brandPink }
                    }
                }
            }
            AppText { objectName: "referralMotivation"; width: parent.width; text: root.milestone.message || ""; color: Brand.mutedStrong; font.pixelSize: TextSize.small; maximumLineCount: 2; elide: Text.ElideRight }
        }
        Row {
            width: parent.width
            Repeater {
                model: root.milestone.badges || []
                delegate: Column {
                    id: badge
                    required property var modelData
                    required property int index
                    objectName: "referralBadge" + index
                    width: root.width / 5 - 8
                    spacing: 4
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 40; height: 40; radius: 20
                        color: badge.modelData.reached ? Brand.withOpacity(Brand.brandPink, 0.2) : Brand.withOpacity(Brand.subtle, 0.12)
                        border.width: badge.modelData.reached ? 2 : 1
                        border.color: badge.modelData.reached ? Brand.brandPink : Brand.withOpacity(Brand.subtle, 0.3)
                        AppIcon { anchors.centerIn: parent; source: badge.modelData.icon; size: 20; color: badge.modelData.reached ? Brand.pinkInk : Brand.subtle }
                    }
                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: badge.modelData.label
                        font.pixelSize: TextSize.tiny
                        font.weight: badge.modelData.reached ? Font.Bold : Font.Normal
                        color: badge.modelData.reached ? Brand.ink : Brand.withOpacity(Brand.ink, 0.4)
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
