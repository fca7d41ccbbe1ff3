pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Security

// The security dashboard over its SecurityDashboardController: the status card with the score,
// quick actions, threat statistics, the protection toggles, recent checks and the feature grid.
SecurityPage {
    id: root
    objectName: "securityDashboardScreen"
    // On a route the screen asks the shell for its controller; tests hand it in.
    property AppShell shell: null
    property SecurityDashboardController controller: shell ? SecurityFeature.createDashboardController(shell, root) : null
    readonly property bool ready: controller !== null
    title: L10n.securityCenter
    iconAsset: TintedIcon.path("shield_check")
    trailingIcon: TintedIcon.path("settings")
    onBack: if (shell) shell.leavePage()
    onTrailingTapped: if (ready) controller.comingSoon("securitySettingsComingSoon")
    onRefreshRequested: if (ready) controller.refresh()
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.screenShown() }
    Connections {
        target: root.controller
        function onMessageShown(message) { root.say(message, "info"); }
    }

    // Status card.
    GlassCard {
        id: statusCard
        objectName: "securityStatusCard"
        width: parent.width
        visible: root.ready
        readonly property color tone: root.ready ? Brand.tone(Brand.dark, root.controller.scoreTone) : Brand.navActive
        Column {
            width: parent.width
            spacing: 16
            Row {
                spacing: 18
                Item {
                    width: 100; height: 100
                    Rectangle {
                        id: ring
                        anchors.fill: parent
                        radius: 50
                        color: Brand.withOpacity(statusCard.tone, 0.12)
                        border.color: statusCard.tone
                        border.width: 4
                        SequentialAnimation on scale {
                            running: root.ready && root.controller.pulsing
                            loops: Animation.Infinite
                            NumberAnimation { from: 1.0; to: 0.8; duration: 1000; easing.type: Easing.InOutQuad }
                            NumberAnimation { from: 0.8; to: 1.0; duration: 1000; easing.type: Easing.InOutQuad }
                        }
                    }
                    GlassSpinner { anchors.centerIn: parent; width: 28; height: 28; color: Brand.navActive; visible: root.ready && root.controller.scoreLoading }
                    Column {
                        anchors.centerIn: parent
                        visible: root.ready && !root.controller.scoreLoading
                        AppText { objectName: "securityScore"; anchors.horizontalCenter: parent.horizontalCenter; text: root.ready ? String(root.controller.score) : ""; color: Brand.ink; font.pixelSize: TextSize.figureLarge; font.weight: Font.Bold }
                        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.scoreLabel; color: Brand.muted; font.pixelSize: TextSize.caption }
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    width: root.width - 40 - 40 - 118
                    AppText { text: L10n.securityStatus; color: Brand.muted; font.pixelSize: TextSize.footnote }
                    AppText { objectName: "securityStatusText"; width: parent.width; text: root.ready ? root.controller.statusText : ""; color: Brand.tone(Brand.dark, root.ready ? root.controller.scoreTone : "accent"); font.pixelSize: TextSize.subtitle; font.weight: Font.Bold; wrapMode: Text.WordWrap; maximumLineCount: 12 }
                    Row {
                        spacing: 14
                        Row {
                            spacing: 4
                            AppIcon { source: TintedIcon.path("shield"); size: 14; color: Brand.navActive }
                            AppText { text: (root.ready ? String(root.controller.scamsBlocked) : "0") + " " + L10n.blockedLabel; color: Brand.navActive; font.pixelSize: TextSize.small } // qmllint disable type
                        }
                        Row {
                            id: threatFigure
                            spacing: 4
                            readonly property color tone: Brand.muted
                            AppIcon { source: TintedIcon.path("info_circle"); size: 14; color: threatFigure.tone }
                            AppText { objectName: "sampleFindingsFigure"; text: L10n.sampleFindingsLabel + " " + (root.ready ? String(root.controller.sampleFindings) : "0"); color: threatFigure.tone; font.pixelSize: TextSize.small }
                        }
                    }
                }
            }
            Rectangle {
                objectName: "securityAlertStrip"
                width: parent.width
                radius: 12
                height: Math.max(48, alertLine.implicitHeight + 20)
                visible: root.ready && root.controller.sampleFindingsText.length > 0
                color: Brand.withOpacity(Brand.pinkInk, 0.1)
                border.color: Brand.withOpacity(Brand.pinkInk, 0.35)
                AppIcon { id: alertIcon; anchors.left: parent.left; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter; source: TintedIcon.path("info_circle"); size: 18; color: Brand.pinkInk }
                AppText { id: alertLine; objectName: "sampleFindingsLine"; anchors.left: alertIcon.right; anchors.leftMargin: 10; anchors.right: parent.right; anchors.rightMargin: 12; anchors.verticalCenter: parent.verticalCenter; text: root.ready ? root.controller.sampleFindingsText : ""; color: Brand.ink; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap; maximumLineCount: 3 }
            }
        }
    }

    // Quick actions.
    Column {
        width: parent.width
        spacing: 12
        visible: root.ready
        AppText { text: L10n.quickActions; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
        Row {
            id: quick
            width: parent.width
            spacing: 10
            Repeater {
                model: [{ label: L10n.scanQr, icon: "qr_scan", tone: "accent", tool: "qrScanner" },
                        { label: L10n.checkSms, icon: "chat_round", tone: "pink", tool: "smsChecker" },
                        { label: L10n.checkUrl, icon: "link", tone: "pink", tool: "urlChecker" },
                        { label: L10n.scanApps, icon: "widget", tone: "accent", tool: "appScanner" }]
                delegate: GlassCard {
                    id: quickCard
                    // A literal list of this screen's own: no C++ type names its rows.
                    required property var modelData
                    objectName: "securityTool_" + modelData.tool
                    width: (quick.width - 30) / 4
                    height: 92
                    padding: 8
                    radius: 16
                    tappable: true
                    onTapped: root.controller.openTool(modelData.tool)
                    Column {
                        width: parent.width
                        spacing: 8
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 40; height: 40; radius: 20
                            color: Brand.withOpacity(Brand.tone(Brand.dark, quickCard.modelData.tone), 0.16)
                            AppIcon { anchors.centerIn: parent; source: TintedIcon.path(quickCard.modelData.icon); size: 20; color: Brand.tone(Brand.dark, quickCard.modelData.tone) }
                        }
                        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: quickCard.modelData.label; color: Brand.ink; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                    }
                }
            }
        }
    }

    // Threat intelligence.
    GlassCard {
        objectName: "threatIntelCard"
        width: parent.width
        visible: root.ready
        Column {
            width: parent.width
            spacing: 14
            SecurityCardHeader {
                objectName: "threatIntelHeader"
                icon: "radar"
                title: L10n.threatIntelligence
                actionText: L10n.viewAll
                onAction: root.controller.openTool("threatFeed")
            }
            GlassSpinner { anchors.horizontalCenter: parent.horizontalCenter; width: 26; height: 26; color: Brand.navActive; visible: root.ready && root.controller.statsState === "loading" }
            Column {
                objectName: "threatIntelFailed"
                width: parent.width
                spacing: 8
                visible: root.ready && root.controller.statsState === "failed"
                AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: TintedIcon.path("cloud_off"); size: 28; color: Brand.muted }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.unableToLoadThreatData; color: Brand.muted; font.pixelSize: TextSize.footnote }
                AppText {
                    objectName: "threatIntelRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: L10n.retry; color: Brand.navActive; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold
                    MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.controller.retryStats() }
                }
            }
            Row {
                id: tiles
                width: parent.width
                spacing: 10
                visible: root.ready && root.controller.statsState === "loaded"
                Repeater {
                    model: root.ready ? root.controller.statTiles : []
                    delegate: SecurityTile {
                        required property securityStatTile modelData
                        width: (tiles.width - 20) / 3
                        icon: modelData.icon
                        tone: Brand.tone(Brand.dark, modelData.tone)
                        value: modelData.value
                        label: modelData.label
                    }
                }
            }
            Column {
                width: parent.width
                spacing: 10
                visible: root.ready && root.controller.statsState === "loaded" && root.controller.showSeverity
                AppText { text: L10n.bySeverity; color: Brand.muted; font.pixelSize: TextSize.small }
                Rectangle {
                    width: parent.width; height: 8; radius: 4
                    color: Brand.border
                    clip: true
                    Row {
                        anchors.fill: parent
                        Repeater {
                            model: root.ready ? root.controller.severitySegments : []
                            delegate: Rectangle {
                                required property securitySeveritySegment modelData
                                width: parent.width * modelData.share
                                height: 8
                                color: Brand.tone(Brand.dark, modelData.tone)
                            }
                        }
                    }
                }
                Row {
                    id: severityLabels
                    width: parent.width
                    Repeater {
                        model: root.ready ? root.controller.severityLabels : []
                        delegate: Row {
                            id: severityLabel
                            required property securitySeverityLabel modelData
                            width: severityLabels.width / 4
                            spacing: 5
                            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 8; height: 8; radius: 4; color: Brand.tone(Brand.dark, severityLabel.modelData.tone) }
                            AppText { text: severityLabel.modelData.name + " " + severityLabel.modelData.count; color: Brand.muted; font.pixelSize: TextSize.caption }
                        }
                    }
                }
            }
        }
    }

    // Active protections.
    GlassCard {
        width: parent.width
        visible: root.ready
        Column {
            width: parent.width
            spacing: 6
            SecurityCardHeader {
                icon: "user_check"
                title: L10n.activeProtections
                actionText: L10n.manage
                onAction: root.controller.comingSoon("securitySettingsComingSoon")
            }
            Repeater {
                model: root.ready ? root.controller.protections : []
                delegate: Item {
                    id: protection
                    required property securityProtection modelData
                    required property int index
                    width: parent.width
                    height: 62
                    Rectangle { width: parent.width; height: 1; color: Brand.border; visible: protection.index > 0 }
                    Rectangle {
                        id: badge
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: 38; height: 38; radius: 19
                        color: protection.modelData.on ? Brand.withOpacity(Brand.navActive, 0.16) : Brand.faint
                        AppIcon { anchors.centerIn: parent; source: TintedIcon.path(protection.modelData.icon); size: 18; color: protection.modelData.on ? Brand.navActive : Brand.muted }
                    }
                    Column {
                        anchors.left: badge.right
                        anchors.leftMargin: 12
                        anchors.right: toggle.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { width: parent.width; text: protection.modelData.title; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; elide: Text.ElideRight }
                        AppText { width: parent.width; text: protection.modelData.description; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                    }
                    GlassSwitch {
                        id: toggle
                        objectName: "protection_" + protection.modelData.name
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        tapMargin: 6
                        checked: protection.modelData.on
                        onToggled: on => root.controller.setProtection(protection.modelData.name, on)
                    }
                }
            }
        }
    }

    // Recent activity.
    GlassCard {
        objectName: "recentActivityCard"
        width: parent.width
        visible: root.ready
        Column {
            width: parent.width
            spacing: 10
            SecurityCardHeader {
                icon: "history"
                title: L10n.recentActivity
                actionText: root.ready && root.controller.activity.length > 0 ? L10n.viewAll : ""
                onAction: root.controller.comingSoon("activityHistoryComingSoon")
            }
            Column {
                width: parent.width
                spacing: 4
                visible: root.ready && root.controller.activity.length === 0
                AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: TintedIcon.path("check_circle"); size: 28; color: Brand.navActive }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noRecentSecurityActivity; color: Brand.ink; font.pixelSize: TextSize.footnote }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.recentScansWillAppearHere; color: Brand.muted; font.pixelSize: TextSize.caption }
            }
            Repeater {
                model: root.ready ? root.controller.activity : []
                delegate: Item {
                    id: activityRow
                    required property securityActivity modelData
                    width: parent.width
                    height: 50
                    readonly property color tone: modelData.flagged ? Brand.danger : Brand.navActive
                    Rectangle {
                        id: activityIcon
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: 36; height: 36; radius: 18
                        color: Brand.withOpacity(activityRow.tone, 0.16)
                        AppIcon { anchors.centerIn: parent; source: TintedIcon.path(activityRow.modelData.icon); size: 16; color: activityRow.tone }
                    }
                    Column {
                        anchors.left: activityIcon.right
                        anchors.leftMargin: 12
                        anchors.right: age.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { width: parent.width; text: activityRow.modelData.title; color: activityRow.modelData.flagged ? Brand.danger : Brand.ink; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold; elide: Text.ElideRight }
                        AppText { width: parent.width; text: activityRow.modelData.detail; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight; maximumLineCount: 1 }
                    }
                    AppText { id: age; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: activityRow.modelData.age; color: Brand.muted; font.pixelSize: TextSize.caption }
                }
            }
        }
    }

    // Security features.
    Column {
        width: parent.width
        spacing: 12
        visible: root.ready
        AppText { text: L10n.securityFeatures; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
        Grid {
            id: features
            width: parent.width
            columns: 2
            spacing: 12
            Repeater {
                model: [{ title: L10n.pegasusCheck, subtitle: L10n.detectAdvancedSpyware, icon: "bug", tone: "danger", tool: "pegasusCheck" },
                        { title: L10n.darkWebMonitor, subtitle: L10n.checkDataBreaches, icon: "incognito", tone: "pink", tool: "darkWebMonitor" },
                        { title: L10n.digitalFootprint, subtitle: L10n.yourOnlineExposure, icon: "fingerprint", tone: "pink", tool: "digitalFootprint" },
                        { title: L10n.threatFeed, subtitle: L10n.liveThreatIntelligence, icon: "shield_check", tone: "accent", tool: "threatFeed" }]
                delegate: GlassCard {
                    id: feature
                    // A literal list of this screen's own: no C++ type names its rows.
                    required property var modelData
                    objectName: "securityTool_" + modelData.tool
                    width: (features.width - 12) / 2
                    height: width / 1.3
                    padding: 14
                    radius: 18
                    tappable: true
                    onTapped: root.controller.openTool(modelData.tool)
                    Rectangle {
                        width: 40; height: 40; radius: 12
                        color: Brand.withOpacity(Brand.tone(Brand.dark, feature.modelData.tone), 0.16)
                        AppIcon { anchors.centerIn: parent; source: TintedIcon.path(feature.modelData.icon); size: 20; color: Brand.tone(Brand.dark, feature.modelData.tone) }
                    }
                    Column {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        AppText { width: parent.width; text: feature.modelData.title; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.Bold; elide: Text.ElideRight }
                        AppText { width: parent.width; text: feature.modelData.subtitle; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                    }
                }
            }
        }
    }
}
