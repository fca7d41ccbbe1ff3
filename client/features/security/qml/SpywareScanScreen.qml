pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Security

// The spyware scan over its SpywareScanController: the radar with the run, the phases while it
// runs, then what was detected, or the categories and tips. Every run checks the sample package
// list, never this computer's programs, and the screen says so.
SecurityPage {
    id: root
    objectName: "spywareScanScreen"
    property AppShell shell: null
    property SpywareScanController controller: shell ? SecurityFeature.createSpywareScanController(shell, root) : null
    readonly property bool ready: controller !== null
    readonly property bool scanning: ready && controller.isScanning
    // spywareThreat values in a QVariantList, which QML takes as var.
    readonly property var detected: ready ? controller.detected : []
    readonly property bool found: detected.length > 0
    title: L10n.spywareScanner
    iconAsset: TintedIcon.path("radar")
    iconColor: Brand.pinkInk
    trailingIcon: TintedIcon.path("info_circle")
    onBack: if (root.shell) root.shell.leavePage()
    onTrailingTapped: infoSheet.createObject(root)
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Component { id: infoSheet; SpywareInfoSheet {} }
    Component { id: threatSheet; SpywareThreatSheet {} }
    // The app is one of the sample list: nothing can be removed, and a confirmation says so.
    function removeApp(name) {
        if (root.feedback)
            root.feedback.showGlassConfirmDialog(L10n.uninstallAppQuestion, L10n.sampleUninstallMessage(name), "assets/icons/trash.svg",
                                                 L10n.uninstall, L10n.cancel, { isDangerous: true },
                                                 function(confirmed) { if (confirmed) root.say(L10n.sampleNothingRemoved, "info"); });
    }

    SecurityDemoNotice {}

    GlassCard {
        objectName: "spywareRadarCard"
        width: parent.width
        borderColor: root.scanning ? Brand.withOpacity(Brand.brandPink, 0.5)
                   : (root.found ? Brand.withOpacity(Brand.dangerFill, 0.5) : Brand.withOpacity(Brand.lime, 0.3))
        Column {
            width: parent.width
            spacing: 14
            Item {
                id: radar
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200; height: 200
                Repeater {
                    model: [180, 140, 100, 60]
                    delegate: Rectangle {
                        required property int modelData
                        anchors.centerIn: parent
                        width: modelData; height: modelData; radius: modelData / 2
                        color: "transparent"
                        border.color: Brand.withOpacity(Brand.brandPink, 0.2)
                    }
                }
                RadarSweep {
                    anchors.centerIn: parent
                    width: 180; height: 180
                    visible: root.scanning
                    color: Brand.brandPink
                    RotationAnimation on rotation { running: root.scanning; from: 0; to: 360; duration: 3000; loops: Animation.Infinite }
                }
                Rectangle {
                    id: glow
                    anchors.centerIn: parent
                    width: 70; height: 70; radius: 35
                    readonly property color tone: root.scanning ? Brand.brandPink : (root.found ? Brand.dangerFill : Brand.lime)
                    gradient: Gradient {
                        GradientStop { position: 0; color: Brand.withOpacity(glow.tone, 0.6) }
                        GradientStop { position: 1; color: "transparent" }
                    }
                    SequentialAnimation on opacity {
                        loops: Animation.Infinite
                        NumberAnimation { from: 0.5; to: 1.0; duration: 2000; easing.type: Easing.InOutQuad }
                        NumberAnimation { from: 1.0; to: 0.5; duration: 2000; easing.type: Easing.InOutQuad }
                    }
                }
                AppIcon {
                    anchors.centerIn: parent
                    size: 30
                    source: TintedIcon.path(root.scanning ? "radar" : (root.found ? "warning_triangle" : "shield_check"))
                    color: root.scanning ? Brand.pinkInk : (root.found ? Brand.danger : Brand.navActive)
                }
                Repeater {
                    model: root.scanning ? 0 : root.detected.length
                    delegate: Rectangle {
                        required property int index
                        readonly property real angle: 2 * Math.PI * index / root.detected.length - Math.PI / 2
                        width: 16; height: 16; radius: 8
                        x: radar.width / 2 + 60 * Math.cos(angle) - 8
                        y: radar.height / 2 + 60 * Math.sin(angle) - 8
                        color: Brand.dangerFill
                        AppIcon { anchors.centerIn: parent; source: TintedIcon.path("warning_triangle"); size: 9; color: "white" }
                    }
                }
            }
            AppText {
                objectName: "spywareTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                font.pixelSize: TextSize.titleLarge
                font.weight: Font.Bold
                text: root.scanning ? L10n.text(root.controller.statusKey)
                    : (root.found ? L10n.sampleResult(L10n.nSpywareDetected(root.detected.length)) : (root.ready && root.controller.hasAppResults ? L10n.noSpywareFound : L10n.readyToScanSpyware))
                color: root.scanning ? Brand.pinkInk : (root.found ? Brand.danger : Brand.navActive)
            }
            Column {
                width: parent.width
                spacing: 6
                visible: root.scanning
                Rectangle {
                    width: parent.width; height: 6; radius: 3
                    color: Brand.border
                    Rectangle {
                        width: parent.width * (root.ready ? root.controller.progress : 0); height: 6; radius: 3
                        gradient: Gradient { orientation: Gradient.Horizontal; GradientStop { position: 0; color: Brand.brandPink } GradientStop { position: 1; color: Brand.lime } }
                    }
                }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: root.ready ? root.controller.percentText : ""; color: Brand.muted; font.pixelSize: TextSize.small }
            }
            SecurityButton {
                objectName: "spywareStart"
                width: parent.width
                enabled: root.ready && !root.scanning
                fill: Brand.brandPink
                content: "white"
                icon: root.scanning ? "timer" : "radar"
                label: root.scanning ? L10n.scanningSpyware : (root.found ? L10n.scanAgainSpyware : L10n.startDeepScan)
                onClicked: root.controller.startScan()
            }
        }
    }

    GlassCard {
        objectName: "spywarePhases"
        width: parent.width
        visible: root.scanning
        Column {
            width: parent.width
            spacing: 12
            SecurityCardHeader { icon: "document"; iconColor: Brand.pinkInk; title: L10n.scanProgress }
            Repeater {
                model: root.ready ? root.controller.phases : []
                delegate: Item {
                    id: phase
                    required property spywarePhase modelData
                    readonly property bool done: modelData.state === "done"
                    readonly property bool running: modelData.state === "running"
                    width: parent.width
                    height: running ? 48 : 36
                    Rectangle {
                        id: disc
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: 32; height: 32; radius: 16
                        color: phase.done ? Brand.withOpacity(Brand.lime, 0.2) : (phase.running ? Brand.withOpacity(Brand.brandPink, 0.2) : Brand.border)
                        border.color: phase.done ? Brand.navActive : (phase.running ? Brand.pinkInk : Brand.border)
                        AppIcon { anchors.centerIn: parent; size: 16; source: TintedIcon.path(phase.done ? "check_plain" : phase.modelData.icon); color: phase.done ? Brand.navActive : (phase.running ? Brand.pinkInk : Brand.muted) }
                    }
                    Column {
                        anchors.left: disc.right
                        anchors.leftMargin: 12
                        anchors.right: spinner.left
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { width: parent.width; text: phase.modelData.name; color: phase.done || phase.running ? Brand.ink : Brand.muted; font.pixelSize: TextSize.body; elide: Text.ElideRight }
                        AppText { width: parent.width; visible: phase.running; text: phase.modelData.description; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                    }
                    GlassSpinner { id: spinner; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; visible: phase.running; color: Brand.pinkInk }
                }
            }
        }
    }

    Column {
        objectName: "spywareResults"
        width: parent.width
        spacing: 12
        visible: !root.scanning && root.found
        Row {
            spacing: 8
            AppIcon { anchors.verticalCenter: parent.verticalCenter; source: TintedIcon.path("warning_triangle"); size: 20; color: Brand.danger }
            AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.sampleResult(L10n.detectedThreatsCount(root.detected.length)); color: Brand.danger; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
        }
        Repeater {
            model: root.detected
            delegate: SpywareThreatCard {
                required property spywareThreat modelData
                width: parent.width
                entry: modelData
                onDetails: threatSheet.createObject(root, { entry: modelData })
                onRemove: root.removeApp(modelData.name)
            }
        }
    }

    GlassCard {
        objectName: "spywareCleanCard"
        width: parent.width
        visible: !root.scanning && !root.found && root.ready && root.controller.hasAppResults
        borderColor: Brand.withOpacity(Brand.navActive, 0.3)
        Column {
            width: parent.width
            spacing: 10
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 60; height: 60; radius: 30
                color: Brand.withOpacity(Brand.navActive, 0.2)
                AppIcon { anchors.centerIn: parent; source: TintedIcon.path("shield_check"); size: 30; color: Brand.navActive }
            }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noSpywareFound; color: Brand.navActive; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.sampleDataClean; color: Brand.muted; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap; maximumLineCount: 12 }
        }
    }

    Column {
        width: parent.width
        spacing: 12
        visible: !root.scanning && !root.found
        AppText { text: L10n.detectionCategories; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
        Repeater {
            model: [{ name: L10n.stalkerwareCategory, description: L10n.stalkerwareDescription, icon: "user_check", tone: "danger",
                      indicators: [L10n.locationTracking, L10n.callRecording, L10n.messageInterception, L10n.socialMediaMonitoring] },
                    { name: L10n.keyloggersCategory, description: L10n.keyloggersDescription, icon: "command", tone: "pink",
                      indicators: [L10n.passwordCapture, L10n.messageLogging, L10n.searchHistory, L10n.formDataTheft] },
                    { name: L10n.screenCaptureCategory, description: L10n.screenCaptureDescription, icon: "monitor", tone: "pink",
                      indicators: [L10n.screenRecording, L10n.screenshotCapture, L10n.videoStreaming, L10n.activityLogging] },
                    { name: L10n.microphoneSpyingCategory, description: L10n.microphoneSpyingDescription, icon: "phone_rounded", tone: "accent",
                      indicators: [L10n.ambientRecording, L10n.callInterception, L10n.voiceActivation, L10n.audioStreaming] }]
            // A literal list of this screen's own: no C++ type names its rows.
            delegate: SpywareCategoryCard { required property var modelData; width: parent.width; category: modelData }
        }
    }

    GlassCard {
        width: parent.width
        visible: !root.scanning && !root.found
        borderColor: Brand.withOpacity(Brand.navActive, 0.3)
        Column {
            width: parent.width
            spacing: 12
            SecurityCardHeader { icon: "lightbulb"; title: L10n.protectionTipsTitle }
            SecurityListRow { icon: "lock"; title: L10n.tipEnableEncryption }
            SecurityListRow { icon: "settings"; title: L10n.tipReviewPermissionsRegularly }
            SecurityListRow { icon: "key_minimalistic_dl"; title: L10n.tipInstallFromTrustedSources }
            SecurityListRow { icon: "eye_closed"; title: L10n.tipCheckHiddenApps }
            SecurityListRow { icon: "flash"; title: L10n.tipMonitorBatteryDrain }
        }
    }
}
