pragma ComponentBehavior: Bound
import QtQuick
import QtMultimedia
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Community

// One video tutorial over its TutorialPlayerController: the picture with controls that hide
// while it plays, then the title, views, duration, description and chapters. The media player
// lives here and reports to the controller; it only ever opens the clip the controller fetched.
Item {
    id: root
    objectName: "videoTutorialPlayerScreen"
    property AppShell shell: null
    property string tutorialId: ""
    property TutorialPlayerController controller: shell ? CommunityFeature.createTutorialPlayer(shell, tutorialId, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    readonly property bool ready: controller !== null
    readonly property string view: ready ? controller.view : "loading"
    readonly property tutorialPage tutorial: ready ? controller.tutorial : noTutorial
    // Never written: the page's texts until a controller is handed in.
    property tutorialPage noTutorial
    readonly property bool fullscreen: ready && controller.fullscreen
    readonly property bool initialised: ready && controller.initialised
    readonly property bool controlsShown: ready && controller.controlsShown
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.start() }

    // Qt 6.4's multimedia type files do not name qlonglong, the type of position and duration.
    function report() {
        if (root.ready) root.controller.playerProgress(player.position, player.duration, player.playbackState === MediaPlayer.PlayingState); // qmllint disable
    }

    MediaDevices { id: devices }
    AudioOutput { id: sound }
    MediaPlayer {
        id: player
        source: root.ready ? root.controller.clipFile : ""
        videoOutput: picture
        // Qt 6.4's FFmpeg backend crashes when a clip with sound plays to an output while the
        // system has no audio device, so the sound goes out only where there is one.
        audioOutput: devices.audioOutputs.length > 0 ? sound : null
        onMediaStatusChanged: {
            if (!root.ready) return;
            if (player.mediaStatus === MediaPlayer.LoadedMedia && player.error === MediaPlayer.NoError) root.controller.playerReady();
            root.controller.playerBuffering(player.mediaStatus === MediaPlayer.BufferingMedia || player.mediaStatus === MediaPlayer.StalledMedia);
        }
        onPositionChanged: root.report()
        onDurationChanged: root.report()
        onPlaybackStateChanged: root.report()
        onErrorOccurred: (error, errorString) => { if (root.ready) root.controller.playerFailed(errorString); }
    }
    Connections {
        target: root.controller
        function onPlayRequested() { player.play(); }
        function onPauseRequested() { player.pause(); }
        function onSeekRequested(positionMs) { player.setPosition(positionMs); }
        function onDownloadDialogRequested(question) {
            if (!root.feedback) return;
            root.feedback.showGlassConfirmDialog(L10n.downloadForOffline, question, "assets/icons/download.svg", L10n.download,
                                                 L10n.cancel, {}, function(confirmed) {
                                                     if (confirmed) root.feedback.showGlassSnackBar(L10n.downloadFeatureComingSoon, "info");
                                                 });
        }
    }

    Rectangle { anchors.fill: parent; color: root.fullscreen ? "black" : Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top"; visible: !root.fullscreen }

    GlassSpinner { objectName: "tutorialLoading"; anchors.centerIn: parent; width: 32; height: 32; color: Brand.brandPink; visible: root.view === "loading" }
    AppText {
        objectName: "tutorialNotFound"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        visible: root.view === "notFound"
        text: L10n.tutorialNotFound
        color: Brand.text
        font.pixelSize: TextSize.subtitle
    }

    Item {
        id: videoArea
        objectName: "tutorialVideoArea"
        visible: root.view === "tutorial"
        y: root.fullscreen ? 0 : header.height + 8
        width: root.width
        height: root.fullscreen ? root.height : width * 9 / 16
        clip: true
        // Playback controls read left to right in every language.
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        Rectangle { anchors.fill: parent; color: "black" }
        VideoOutput {
            id: picture
            objectName: "tutorialPicture"
            anchors.fill: parent
            visible: root.initialised
            fillMode: VideoOutput.PreserveAspectFit
        }
        GlassSpinner { objectName: "tutorialVideoLoading"; anchors.centerIn: parent; width: 36; height: 36; color: "white"; visible: !root.initialised }
        MouseArea { objectName: "tutorialVideoTap"; anchors.fill: parent; onClicked: root.controller.tapped() }
        Rectangle {
            objectName: "tutorialShade"
            anchors.fill: parent
            visible: root.controlsShown
            gradient: Gradient {
                GradientStop { position: 0; color: Brand.mediaScrim }
                GradientStop { position: 0.3; color: "transparent" }
                GradientStop { position: 0.65; color: "transparent" }
                GradientStop { position: 1; color: Brand.mediaScrimDeep }
            }
        }
        Rectangle {
            objectName: "tutorialPlayPause"
            anchors.centerIn: parent
            width: 64; height: 64; radius: 32
            visible: root.controlsShown && root.initialised
            color: Brand.mediaButton
            border.width: 1
            border.color: Brand.mediaButtonEdge
            AppIcon { anchors.centerIn: parent; size: 30; source: root.controller && root.controller.playing ? "assets/icons/pause.svg" : "assets/icons/play.svg"; color: "white" }
            MouseArea { anchors.fill: parent; onClicked: root.controller.playPressed() }
        }
        Column {
            objectName: "tutorialControls"
            x: 12
            width: parent.width - 24
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 6
            visible: root.controlsShown && root.initialised
            TutorialSeekBar {
                objectName: "tutorialSeekBar"
                width: parent.width
                to: root.ready ? root.controller.lengthMs : 0 // qmllint disable type
                value: root.ready ? root.controller.positionMs : 0 // qmllint disable type
                marks: Array.from(root.tutorial.chapters).map(chapter => chapter.startMs)
                onMoved: root.controller.seekTo(Math.floor(value))
            }
            Item {
                width: parent.width
                height: 30
                AppText {
                    objectName: "tutorialTime"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.ready ? root.controller.timeText : ""
                    color: "white"
                    font.pixelSize: TextSize.small
                }
                Item {
                    objectName: "tutorialFullscreenButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32; height: 32
                    AppIcon { anchors.centerIn: parent; size: 22; source: root.fullscreen ? "assets/icons/fullscreen_exit.svg" : "assets/icons/fullscreen.svg"; color: "white" }
                    MouseArea { anchors.fill: parent; onClicked: root.controller.toggleFullscreen() }
                }
            }
        }
        GlassSpinner { objectName: "tutorialBuffering"; anchors.centerIn: parent; width: 36; height: 36; color: "white"; visible: root.ready && root.controller.buffering }
    }

    Flickable {
        id: page
        objectName: "tutorialPage"
        anchors.top: videoArea.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.view === "tutorial" && !root.fullscreen
        clip: true
        contentHeight: details.height + 40
        Column {
            id: details
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12
            AppText { objectName: "tutorialTitle"; width: parent.width; text: root.tutorial.title; color: Brand.text; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold; wrapMode: Text.Wrap }
            Row {
                // A column does not mirror: the anchor puts the line at the leading edge.
                anchors.left: parent.left
                spacing: 6
                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; source: "assets/icons/eye.svg"; color: Brand.text2 }
                AppText { objectName: "tutorialViews"; anchors.verticalCenter: parent.verticalCenter; text: root.tutorial.views; color: Brand.text2; font.pixelSize: TextSize.body }
                Item { width: 10; height: 1 }
                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; source: "assets/icons/clock.svg"; color: Brand.text2 }
                AppText { objectName: "tutorialDuration"; anchors.verticalCenter: parent.verticalCenter; text: root.tutorial.duration; color: Brand.text2; font.pixelSize: TextSize.body }
            }
            AppText { objectName: "tutorialDescription"; width: parent.width; text: root.tutorial.description; color: Brand.text; font.pixelSize: TextSize.callout; wrapMode: Text.Wrap }
            Item { width: 1; height: 4; visible: root.tutorial.chapters.length > 0 }
            AppText { objectName: "tutorialChaptersHeading"; width: parent.width; visible: root.tutorial.chapters.length > 0; text: L10n.chapters; color: Brand.text; font.pixelSize: TextSize.titleLarge; font.weight: Font.DemiBold }
            Repeater {
                model: root.tutorial.chapters
                delegate: Rectangle {
                    id: row
                    required property tutorialChapterRow modelData
                    required property int index
                    readonly property bool active: modelData.active
                    objectName: "tutorialChapter" + index
                    width: details.width
                    height: 52
                    radius: 14
                    color: active ? Brand.withOpacity(Brand.brandPink, 0.12) : "transparent"
                    Rectangle {
                        id: badge
                        objectName: "chapterBadge"
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: startText.implicitWidth + 16
                        height: 26
                        radius: 8
                        color: row.active ? Brand.brandPink : Brand.surface2
                        AppText {
                            id: startText
                            anchors.centerIn: parent
                            text: row.modelData.start
                            color: row.active ? "white" : Brand.text2
                            font.family: Brand.fontMono
                            font.pixelSize: TextSize.footnote
                        }
                    }
                    AppText {
                        objectName: "chapterTitle"
                        anchors.left: badge.right
                        anchors.leftMargin: 12
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData.title
                        elide: Text.ElideRight
                        color: row.active ? Brand.pinkInk : Brand.text
                        font.pixelSize: TextSize.callout
                        font.weight: row.active ? Font.Bold : Font.Normal
                    }
                    MouseArea { anchors.fill: parent; onClicked: root.controller.seekTo(row.modelData.startMs) }
                }
            }
        }
    }

    GlassPillHeader {
        id: header
        width: parent.width
        visible: !root.fullscreen
        topInset: root.topInset
        title: L10n.tutorial
        iconAsset: "assets/icons/play_circle.svg"
        iconColor: Brand.pinkInk
        trailingIcon: root.view !== "tutorial" ? "" : root.tutorial.downloaded ? "assets/icons/download_done.svg" : "assets/icons/download.svg"
        trailingColor: root.tutorial.downloaded ? Brand.text3 : Brand.pinkInk
        onBack: root.controller.back()
        onTrailingTapped: root.controller.downloadPressed()
    }
}
