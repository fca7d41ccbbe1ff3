pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The network as a chain: the user, then one row per level with its rate and head count.
GlassCard {
    id: root
    objectName: "referralNetworkTree"
    property var tree: ({})
    radius: 20
    padding: 20
    Column {
        width: parent.width
        GlassSpinner {
            objectName: "referralTreeLoading"
            visible: root.tree.loading === true
            anchors.horizontalCenter: parent.horizontalCenter
            width: 32; height: 32
            color: Brand.navActive
        }
        Column {
            visible: root.tree.loading !== true
            width: parent.width
            AppText { text: L10n.yourNetworkLabel; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold; bottomPadding: 14 }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 72; height: 72; radius: 36
                gradient: Gradient {
                    GradientStop { position: 0; color: Brand.lime }
                    GradientStop { position: 1; color: Brand.blue }
                }
                Column {
                    anchors.centerIn: parent
                    AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/user.svg"; size: 24; color: "white" }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.you.toUpperCase(); color: "white"; font.pixelSize: TextSize.tiny; font.weight: Font.Bold }
                }
            }
            Repeater {
                model: root.tree.rows || []
                delegate: Column {
                    id: level
                    required property var modelData
                    objectName: "referralTreeLevel" + modelData.level
                    width: parent.width
                    readonly property color tone: Brand.toneFill(Brand.dark, modelData.role, Brand.subtle)
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 2; height: 30
                        gradient: Gradient {
                            GradientStop { position: 0; color: Brand.toneFill(Brand.dark, level.modelData.lineFrom, Brand.subtle) }
                            GradientStop { position: 1; color: level.tone }
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 60
                        radius: 14
                        color: Brand.withOpacity(level.tone, level.modelData.highlighted ? 0.18 : 0.07)
                        border.width: level.modelData.highlighted ? 2 : 1
                        border.color: Brand.withOpacity(level.tone, level.modelData.highlighted ? 0.6 : 0.25)
                        Rectangle {
                            id: square
                            anchors.left: parent.left; anchors.leftMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            width: 36; height: 36; radius: 10
                            color: Brand.withOpacity(level.tone, 0.25)
                            AppText { anchors.centerIn: parent; text: level.modelData.badge; color: Brand.tone(Brand.dark, level.modelData.role, Brand.subtle); font.pixelSize: TextSize.footnote; font.weight: Font.Bold }
                        }
                        Column {
                            anchors.left: square.right; anchors.leftMargin: 12
                            anchors.right: rate.left; anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            AppText { width: parent.width; text: level.modelData.label; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; elide: Text.ElideRight }
                            AppText {
                                objectName: "referralTreeCount" + level.modelData.level
                                text: level.modelData.people
                                font.pixelSize: TextSize.small
                                font.weight: level.modelData.highlighted ? Font.Bold : Font.Normal
                                color: level.modelData.highlighted ? Brand.tone(Brand.dark, level.modelData.role, Brand.subtle) : Brand.withOpacity(Brand.ink, 0.5)
                            }
                        }
                        ReferralRolePill {
                            id: rate
                            anchors.right: parent.right; anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            height: 28
                            horizontalPadding: 10
                            role: level.modelData.role
                            text: level.modelData.rate
                            font.pixelSize: TextSize.footnote
                        }
                    }
                }
            }
        }
    }
}
