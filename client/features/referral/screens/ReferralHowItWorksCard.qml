pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The numbered steps of the programme, as many as its levels allow, and the growth tip.
GlassCard {
    id: root
    objectName: "referralHowItWorks"
    property var steps: []
    radius: 20
    padding: 20
    Column {
        width: parent.width
        spacing: 14
        Row {
            spacing: 10
            AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/lightbulb.svg"; size: 24; color: Brand.navActive }
            AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.referralHowMultiLevelWorks; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
        }
        Column {
            width: parent.width
            Repeater {
                model: root.steps
                delegate: Row {
                    id: step
                    required property var modelData
                    required property int index
                    objectName: "referralStep" + index
                    width: parent.width
                    spacing: 12
                    Column {
                        Rectangle {
                            width: 24; height: 24; radius: 12
                            color: Brand.toneFill(Brand.dark, step.modelData.role, Brand.subtle)
                            // Dark digits on lime, white on pink and red.
                            AppText { anchors.centerIn: parent; text: step.modelData.number; font.pixelSize: TextSize.small; font.weight: Font.Bold; color: step.modelData.role === "lime" ? Brand.inkOnBright : "white" }
                        }
                        Rectangle {
                            objectName: "referralStepConnector" + step.index
                            visible: !step.modelData.isLast
                            x: 11
                            width: 2; height: 30
                            color: Brand.withOpacity(Brand.toneFill(Brand.dark, step.modelData.role, Brand.subtle), 0.3)
                        }
                    }
                    Column {
                        width: parent.width - 36
                        AppText { width: parent.width; text: step.modelData.title; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.Bold; elide: Text.ElideRight }
                        AppText { width: parent.width; text: step.modelData.description; color: Brand.mutedStrong; font.pixelSize: TextSize.small; maximumLineCount: 2; elide: Text.ElideRight }
                    }
                }
            }
        }
        Rectangle {
            width: parent.width
            height: tip.height + 24
            radius: 12
            color: Brand.withOpacity(Brand.navActive, 0.1)
            Row {
                id: tip
                x: 12; y: 12
                width: parent.width - 24
                spacing: 10
                AppIcon { source: "assets/icons/graph_up.svg"; size: 20; color: Brand.navActive }
                AppText { width: parent.width - 30; text: L10n.networkGrowsPassiveIncome; color: Brand.ink; font.pixelSize: TextSize.small; maximumLineCount: 4 }
            }
        }
    }
}
