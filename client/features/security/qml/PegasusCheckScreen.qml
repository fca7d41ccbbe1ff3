pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Security

// The Pegasus check over its PegasusCheckController: the hero verdict, what Pegasus is, the
// start, scanning or results card, what is checked and the tips. Every run checks the sample
// profile, never this computer, and the screen says so.
SecurityPage {
    id: root
    objectName: "pegasusCheckScreen"
    property AppShell shell: null
    property PegasusCheckController controller: shell ? SecurityFeature.createPegasusCheckController(shell, root) : null
    readonly property bool ready: controller !== null
    readonly property string state_: ready ? controller.heroState : "none"
    // No verdict without a controller.
    property pegasusView none
    readonly property pegasusView result: ready ? controller.result : none
    readonly property color tone: state_ === "detected" ? Brand.danger : (state_ === "none" ? Brand.muted : Brand.navActive)
    title: L10n.pegasusDetection
    iconAsset: TintedIcon.path("bug")
    iconColor: Brand.danger
    trailingIcon: TintedIcon.path("info_circle")
    onBack: if (root.shell) root.shell.leavePage()
    onTrailingTapped: aboutSheet.createObject(root)
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Connections {
        target: root.controller
        function onMessageShown(message) { root.say(message, "info"); }
    }
    Component { id: aboutSheet; PegasusAboutSheet {} }

    SecurityDemoNotice {}

    GlassCard {
        objectName: "pegasusHero"
        width: parent.width
        Column {
            width: parent.width
            spacing: 14
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 110; height: 110; radius: 55
                color: Brand.withOpacity(root.tone, 0.14)
                border.color: root.tone
                border.width: 3
                RotationAnimation on rotation { running: root.state_ === "scanning"; from: 0; to: 360; duration: 3000; loops: Animation.Infinite }
                SequentialAnimation on scale {
                    running: root.state_ === "detected"
                    loops: Animation.Infinite
                    NumberAnimation { from: 0.95; to: 1.05; duration: 750; easing.type: Easing.InOutQuad }
                    NumberAnimation { from: 1.05; to: 0.95; duration: 750; easing.type: Easing.InOutQuad }
                }
                AppIcon {
                    anchors.centerIn: parent
                    size: 48
                    color: root.tone
                    source: TintedIcon.path(root.state_ === "scanning" ? "radar" : (root.state_ === "detected" ? "danger" : "shield_check"))
                }
            }
            AppText {
                objectName: "pegasusHeroTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.state_ === "scanning" ? L10n.scanningStatus : (root.state_ === "none" ? L10n.notScanned : L10n.sampleResult(root.state_ === "detected" ? L10n.threatDetected : L10n.noThreatsFound))
                color: root.tone
                font.pixelSize: TextSize.headline
                font.weight: Font.Bold
            }
            AppText {
                objectName: "pegasusHeroLine"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 4
                color: Brand.muted
                font.pixelSize: TextSize.footnote
                text: root.state_ === "scanning" ? (root.ready ? L10n.text(root.controller.scanStatusKey) : "")
                    : (root.state_ === "none" ? L10n.runScanToCheck : (root.state_ === "detected" ? L10n.pegasusIndicatorsFound : L10n.sampleDataClean))
            }
            Column {
                width: parent.width
                spacing: 6
                visible: root.state_ === "scanning"
                Rectangle {
                    width: parent.width; height: 6; radius: 3
                    color: Brand.border
                    Rectangle { width: parent.width * (root.ready ? root.controller.scanProgress : 0) / 100; height: 6; radius: 3; color: root.tone }
                }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: (root.ready ? root.controller.scanProgress : 0) + "%"; color: Brand.muted; font.pixelSize: TextSize.small }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 40
                visible: root.state_ === "detected" || root.state_ === "clean"
                Column {
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: root.result.riskScore; color: root.result.riskHigh ? Brand.danger : Brand.navActive; font.pixelSize: TextSize.displaySmall; font.weight: Font.Bold }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.riskScorePegasus; color: Brand.muted; font.pixelSize: TextSize.small }
                }
                Column {
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: root.result.indicatorCount; color: root.result.hasIndicators ? Brand.pinkInk : Brand.navActive; font.pixelSize: TextSize.displaySmall; font.weight: Font.Bold }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.indicatorsCountLabel; color: Brand.muted; font.pixelSize: TextSize.small }
                }
            }
        }
    }

    GlassCard {
        width: parent.width
        Column {
            width: parent.width
            spacing: 12
            SecurityCardHeader { icon: "bug"; iconColor: Brand.danger; title: L10n.whatIsPegasus }
            AppText { width: parent.width; text: L10n.pegasusDescription; color: Brand.muted; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap; maximumLineCount: 12 }
            Flow {
                width: parent.width
                spacing: 8
                GlassPill { size: "small"; text: L10n.iosAndAndroid; tint: Brand.pinkInk }
                GlassPill { size: "small"; text: L10n.zeroClick; tint: Brand.pinkInk }
                GlassPill { size: "small"; text: L10n.stateLevel; tint: Brand.danger }
            }
        }
    }

    // Start card.
    GlassCard {
        objectName: "pegasusStartCard"
        width: parent.width
        visible: root.state_ === "none"
        Column {
            width: parent.width
            spacing: 12
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: TintedIcon.path("shield"); size: 36; color: Brand.navActive }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.readyToScan; color: Brand.ink; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.scanDeviceDescription; color: Brand.muted; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap; maximumLineCount: 12 }
            SecurityButton { objectName: "pegasusStart"; width: parent.width; icon: "play_circle"; label: L10n.startPegasusScan; onClicked: root.controller.startScan() }
        }
    }

    // Scanning card.
    GlassCard {
        objectName: "pegasusScanningCard"
        width: parent.width
        visible: root.state_ === "scanning"
        Column {
            width: parent.width
            spacing: 12
            SecurityCardHeader { icon: "radar"; title: L10n.scanningDevice }
            Repeater {
                model: root.ready ? root.controller.steps : []
                delegate: Row {
                    id: step
                    required property pegasusStep modelData
                    spacing: 12
                    Rectangle {
                        width: 26; height: 26; radius: 13
                        color: "transparent"
                        border.color: step.modelData.done ? Brand.navActive : Brand.border
                        border.width: 2
                        Behavior on border.color { ColorAnimation { duration: 300 } }
                        AppIcon { anchors.centerIn: parent; visible: step.modelData.done; source: TintedIcon.path("check_plain"); size: 14; color: Brand.navActive }
                        GlassSpinner { anchors.centerIn: parent; width: 14; height: 14; visible: !step.modelData.done; color: Brand.muted }
                    }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: step.modelData.label; color: step.modelData.done ? Brand.ink : Brand.muted; font.pixelSize: TextSize.footnote }
                }
            }
        }
    }

    // Results card.
    GlassCard {
        objectName: "pegasusResultsCard"
        width: parent.width
        visible: root.state_ === "detected" || root.state_ === "clean"
        Column {
            width: parent.width
            spacing: 14
            SecurityCardHeader {
                icon: root.result.detected ? "warning_triangle" : "check_circle"
                iconColor: root.result.detected ? Brand.danger : Brand.navActive
                title: root.result.detected ? L10n.scanResultsThreatsFound : L10n.scanResultsTitle
                actionText: L10n.rescan
                onAction: root.controller.startScan()
            }
            Rectangle {
                width: parent.width
                height: actionColumn.implicitHeight + 24
                radius: 12
                visible: root.result.shown && root.result.detected
                color: Brand.withOpacity(Brand.danger, 0.12)
                Column {
                    id: actionColumn
                    x: 12; y: 12
                    width: parent.width - 24
                    spacing: 6
                    AppText { objectName: "pegasusActionTitle"; width: parent.width; wrapMode: Text.WordWrap; maximumLineCount: 3; text: L10n.immediateActionRequired; color: Brand.danger; font.pixelSize: TextSize.body; font.weight: Font.Bold }
                    AppText { width: parent.width; visible: text.length > 0; text: root.result.recommendation; color: Brand.ink; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap; maximumLineCount: 12 }
                }
            }
            SecurityFindingList { title: L10n.indicatorsDetected; entries: root.result.indicators; onCopyRequested: text => root.controller.copy(text) }
            SecurityFindingList { title: L10n.suspiciousProcesses; entries: root.result.processes; tone: Brand.brandPink; onCopyRequested: text => root.controller.copy(text) }
            SecurityFindingList { title: L10n.suspiciousApps; entries: root.result.packages; tone: Brand.brandPink; onCopyRequested: text => root.controller.copy(text) }
            Rectangle {
                objectName: "pegasusCleanBox"
                width: parent.width
                height: cleanText.implicitHeight + 24
                radius: 12
                visible: root.result.shown && !root.result.detected
                color: Brand.withOpacity(Brand.navActive, 0.12)
                AppIcon { id: cleanMark; anchors.left: parent.left; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter; source: TintedIcon.path("shield_check"); size: 20; color: Brand.navActive }
                AppText { id: cleanText; anchors.left: cleanMark.right; anchors.leftMargin: 10; anchors.right: parent.right; anchors.rightMargin: 12; anchors.verticalCenter: parent.verticalCenter; text: L10n.sampleDataClean; color: Brand.ink; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap; maximumLineCount: 12 }
            }
            AppText { text: root.result.lastScanned; color: Brand.muted; font.pixelSize: TextSize.small }
        }
    }

    GlassCard {
        width: parent.width
        Column {
            width: parent.width
            spacing: 14
            SecurityCardHeader { icon: "check_circle"; title: L10n.whatWeCheck }
            SecurityListRow { icon: "dns"; title: L10n.knownPegasusDomains; description: L10n.checksNetworkConnections }
            SecurityListRow { icon: "server"; title: L10n.suspiciousProcesses; description: L10n.detectsHiddenProcesses }
            SecurityListRow { icon: "widget"; title: L10n.maliciousAppsTitle; description: L10n.scansForPegasusApps }
            SecurityListRow { icon: "database"; title: L10n.systemModifications; description: L10n.checksUnauthorizedChanges }
            SecurityListRow { icon: "bug"; title: L10n.exploitationArtifacts; description: L10n.looksForExploits }
            SecurityListRow { icon: "wifi_find"; title: L10n.networkAnomalies; description: L10n.detectsExfiltration }
        }
    }

    SecurityTips {
        title: L10n.protectionTips
        controller: root.controller
        tips: [L10n.tipKeepUpdated, L10n.tipAvoidUnknownLinks, L10n.tipCautionMessages, L10n.tipUseEncryptedApps,
               L10n.tipReviewPermissions, L10n.tipUseMobileSecurity]
    }
}
