pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Security

// The on-device model settings over its ModelSettingsController: the status card (with what
// answers instead while this machine has no inference runtime), one card per catalogue model,
// Download All and Delete All, and what on-device detection gives where it can run.
SecurityPage {
    id: root
    objectName: "modelSettingsScreen"
    property AppShell shell: null
    property ModelSettingsController controller: shell ? SecurityFeature.createModelSettingsController(shell, root) : null
    readonly property bool ready: controller !== null
    title: L10n.mlSettingsTitle
    iconAsset: TintedIcon.path("dna")
    onBack: if (root.shell) root.shell.leavePage()
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.screenShown() }
    function confirmDeleteAll() {
        if (!root.feedback) return;
        root.feedback.showGlassConfirmDialog(L10n.mlSettingsDeleteAllModels, L10n.mlSettingsDeleteAllModelsDesc, "assets/icons/trash.svg",
                                             L10n.delete_, L10n.cancel, { isDangerous: true },
                                             function(confirmed) { if (confirmed) root.controller.deleteAll(); });
    }

    GlassSpinner {
        objectName: "modelSettingsLoading"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 32; height: 32
        color: Brand.navActive
        visible: root.ready && root.controller.isLoading
    }

    GlassCard {
        objectName: "modelStatusCard"
        width: parent.width
        visible: root.ready && !root.controller.isLoading
        Column {
            width: parent.width
            spacing: 12
            Row {
                spacing: 14
                Rectangle {
                    width: 48; height: 48; radius: 24
                    color: root.ready && root.controller.ready ? Brand.navActive : Brand.faint
                    AppIcon { anchors.centerIn: parent; source: TintedIcon.path(root.ready && root.controller.ready ? "check_plain" : "cloud_off"); size: 22; color: root.ready && root.controller.ready ? Brand.contentOn(Brand.navActive) : Brand.muted }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    AppText { objectName: "modelStatusTitle"; text: root.ready ? root.controller.statusTitle : ""; color: Brand.ink; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold }
                    AppText { text: root.ready ? root.controller.downloadedText : ""; color: Brand.muted; font.pixelSize: TextSize.footnote }
                }
            }
            Column {
                width: parent.width
                spacing: 6
                visible: root.ready && root.controller.isDownloading
                Rectangle {
                    width: parent.width; height: 6; radius: 3
                    color: Brand.border
                    Rectangle { width: parent.width * (root.ready ? root.controller.progress : 0); height: 6; radius: 3; color: Brand.navActive }
                }
                AppText { text: root.ready ? root.controller.downloadingText : ""; color: Brand.muted; font.pixelSize: TextSize.small }
            }
            // Without the runtime the models are only stored: say so, and what answers instead.
            Rectangle {
                objectName: "modelRuntimeMissing"
                visible: root.ready && !root.controller.runtimeAvailable
                width: parent.width
                height: runtimeNotice.implicitHeight + 24
                radius: 12
                color: Brand.withOpacity(Brand.pinkInk, 0.1)
                border.color: Brand.withOpacity(Brand.pinkInk, 0.35)
                Row {
                    id: runtimeNotice
                    x: 12; y: 12
                    width: parent.width - 24
                    spacing: 10
                    AppIcon { source: TintedIcon.path("info_circle"); size: 18; color: Brand.pinkInk }
                    Column {
                        width: parent.width - 28
                        spacing: 4
                        AppText { width: parent.width; text: L10n.mlSettingsDetectionUnavailable; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; wrapMode: Text.WordWrap; maximumLineCount: 3 }
                        AppText { objectName: "modelRuntimeMissingText"; width: parent.width; text: L10n.mlSettingsNoRuntimeDesc; color: Brand.muted; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap; maximumLineCount: 12 }
                    }
                }
            }
        }
    }

    Column {
        width: parent.width
        spacing: 4
        visible: root.ready && !root.controller.isLoading
        AppText { text: L10n.mlSettingsMlModels; color: Brand.ink; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold }
        AppText { width: parent.width; text: L10n.mlSettingsDownloadModelsDesc; color: Brand.muted; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap; maximumLineCount: 12 }
    }

    Column {
        width: parent.width
        spacing: 12
        visible: root.ready && !root.controller.isLoading
        Repeater {
            model: root.ready ? root.controller.models : []
            delegate: ModelCard {
                required property modelCardView modelData
                width: parent.width
                model_: modelData
                onDownload: root.controller.download(modelData.id)
                onRemove: root.controller.remove(modelData.id)
            }
        }
    }

    Row {
        width: parent.width
        spacing: 12
        visible: root.ready && !root.controller.isLoading
        SecurityButton {
            objectName: "modelDownloadAll"
            width: (parent.width - 12) / 2
            enabled: root.ready && !root.controller.isDownloading
            icon: "key_minimalistic_dl"
            label: L10n.mlSettingsDownloadAll
            onClicked: root.controller.downloadAll()
        }
        SecurityButton {
            objectName: "modelDeleteAll"
            width: (parent.width - 12) / 2
            outlined: true
            fill: Brand.danger
            icon: "trash"
            label: L10n.mlSettingsDeleteAll
            onClicked: root.confirmDeleteAll()
        }
    }

    GlassCard {
        width: parent.width
        visible: root.ready && !root.controller.isLoading
        Column {
            width: parent.width
            spacing: 12
            SecurityCardHeader { icon: "info_circle"; title: L10n.mlSettingsAboutOnDeviceMl }
            AppText { width: parent.width; text: L10n.mlSettingsAboutDesc; color: Brand.muted; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap; maximumLineCount: 12 }
            // What on-device detection gives, only where it can run.
            Column {
                objectName: "modelBenefits"
                width: parent.width
                spacing: 12
                visible: root.ready && root.controller.runtimeAvailable
                SecurityListRow { icon: "speedometer"; title: L10n.mlSettingsFastDetection; description: L10n.mlSettingsFastDetectionDesc }
                SecurityListRow { icon: "lock"; title: L10n.mlSettingsPrivate; description: L10n.mlSettingsPrivateDesc }
                SecurityListRow { icon: "wifi_off"; title: L10n.mlSettingsOfflineReady; description: L10n.mlSettingsOfflineReadyDesc }
            }
        }
    }
}
