pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The devices signed into the account over ActiveSessionsSheetController, loaded afresh each
// time it opens; every device but this one has a revoke button.
SecuritySheet {
    id: root
    // The frame takes any security sheet's controller; this sheet reads its own kind.
    readonly property ActiveSessionsSheetController sheetController: root.controller as ActiveSessionsSheetController
    objectName: "activeSessionsSheet"
    fitContent: false
    draggable: true
    fraction: 0.7
    minFraction: 0.5
    maxFraction: 0.95
    icon: "assets/icons/history.svg"
    iconColor: Brand.blueGrey
    title: L10n.activeSessions
    subtitle: L10n.devicesLoggedIntoAccount
    readonly property bool loading: sheetController !== null && sheetController.isLoading
    readonly property var sessions: sheetController ? sheetController.sessions : []

    bodyData: [
        GlassSpinner {
            visible: root.loading
            anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
            width: 32; height: 32
            color: Brand.navActive
        },
        Column {
            objectName: "activeSessionsEmpty"
            visible: !root.loading && root.sessions.length === 0
            width: parent ? parent.width : 0
            spacing: 12
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/history.svg"; size: 48; color: Brand.withOpacity(root.textColor, 0.4) }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noActiveSessions; color: Brand.withOpacity(root.textColor, 0.6) }
        },
        Repeater {
            model: root.loading ? [] : root.sessions
            delegate: GlassCard {
                id: tile
                required property var modelData
                objectName: "session_" + modelData.id
                width: parent ? parent.width : 0
                radius: 16
                padding: 14
                fillColor: modelData.isCurrent ? Brand.withOpacity(Brand.navActive, 0.10) : Brand.glassFill
                borderColor: modelData.isCurrent ? Brand.withOpacity(Brand.navActive, 0.35) : Brand.glassBorder
                Row {
                    width: tile.width - 2 * tile.padding
                    spacing: 12
                    Rectangle {
                        width: 44; height: 44; radius: 12
                        color: tile.modelData.highlighted ? Brand.withOpacity(Brand.navActive, 0.15) : Brand.withOpacity(root.textColor, 0.06)
                        AppIcon {
                            anchors.centerIn: parent
                            source: tile.modelData.icon
                            size: 22
                            color: tile.modelData.highlighted ? Brand.navActive : Brand.withOpacity(root.textColor, 0.4)
                        }
                    }
                    Column {
                        width: parent.width - 44 - 12 - (tile.modelData.canRevoke ? 40 + 12 : 0)
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 3
                        Row {
                            width: parent.width
                            spacing: 8
                            AppText {
                                objectName: "sessionName"
                                width: Math.min(implicitWidth, parent.width - (badge.visible ? badge.width + 8 : 0))
                                text: tile.modelData.name
                                color: root.textColor
                                font.pixelSize: 15
                                font.weight: Font.DemiBold
                            }
                            Rectangle {
                                id: badge
                                objectName: "sessionCurrentBadge"
                                visible: tile.modelData.isCurrent
                                anchors.verticalCenter: parent.verticalCenter
                                width: badgeText.implicitWidth + 12
                                height: 20
                                radius: 6
                                color: Brand.navActive
                                AppText { id: badgeText; anchors.centerIn: parent; text: L10n.currentSessionBadge; color: Brand.onLime; font.pixelSize: 10; font.weight: Font.Bold }
                            }
                        }
                        AppText { width: parent.width; text: tile.modelData.detail; color: Brand.withOpacity(root.textColor, 0.6); font.pixelSize: 13 }
                        AppText { width: parent.width; text: tile.modelData.date; color: Brand.withOpacity(root.textColor, 0.45); font.pixelSize: 12 }
                    }
                    Rectangle {
                        objectName: "sessionRevoke"
                        visible: tile.modelData.canRevoke
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40; height: 40; radius: 20
                        color: Brand.withOpacity(Brand.danger, 0.12)
                        AppIcon { anchors.centerIn: parent; source: "assets/icons/close_circle.svg"; size: 22; color: Brand.danger }
                        TapHandler { onTapped: root.sheetController.revoke(tile.modelData.id) }
                    }
                }
            }
        }
    ]
}
