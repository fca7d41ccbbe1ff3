import QtQuick
import QtMultimedia
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Mesh

// The pairing page over its PairingScreenController: the camera under a dimmed scan window
// while scanning, else the view of the step (the claim, the setup code, the wait, the outcome);
// the top bar in every step.
Item {
    id: root
    objectName: "devicePairingScreen"
    property AppShell shell: null
    property PairingScreenController controller: null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    readonly property bool ready: controller !== null
    readonly property string step: ready ? controller.state : "scanning"
    readonly property real side: width * 0.7
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Component.onCompleted: if (!controller && shell) controller = MeshFeature.createPairingController(shell, root)
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }

    function openEntry() {
        const sheet = Qt.createComponent("MeshDeviceIdSheet.qml");
        const properties = { controller: root.controller };
        return root.feedback ? root.feedback.open(sheet, properties, null) : sheet.createObject(root, properties);
    }
    function openHelp() {
        if (!root.feedback) return;
        root.feedback.showGlassGuide([
            { title: L10n.scanQrCodeHelp, content: L10n.scanQrCodeHelpDescription, icon: "assets/icons/qr_scan.svg" },
            { title: L10n.lowLightHelp, content: L10n.lowLightHelpDescription, icon: "assets/icons/flashlight.svg" },
            { title: L10n.manualEntryHelp, content: L10n.manualEntryHelpDescription, icon: "assets/icons/keyboard.svg" },
            { title: L10n.securePairingHelp, content: L10n.securePairingHelpDescription, icon: "assets/icons/shield.svg" }
        ], L10n.devicePairingGuide);
    }

    Rectangle { anchors.fill: parent; color: "black" }

    // Scanning: the camera, dimmed around the window, and the frame with its moving line.
    Item {
        anchors.fill: parent
        visible: root.step === "scanning"
        VideoOutput { id: preview; objectName: "pairingPreview"; anchors.fill: parent; fillMode: VideoOutput.PreserveAspectCrop }
        Binding {
            target: root.ready ? root.controller.scanner : null
            property: "videoSink"
            value: preview.videoSink
            when: root.ready && root.controller.scanner !== null
        }
        Canvas {
            anchors.fill: parent
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d");
                ctx.reset();
                ctx.fillStyle = Brand.viewfinderMask;
                ctx.beginPath();
                ctx.rect(0, 0, width, height);
                const s = root.side, x = (width - s) / 2, y = (height - s) / 2, r = 16;
                ctx.moveTo(x + r, y);
                ctx.arcTo(x, y, x, y + r, r);
                ctx.arcTo(x, y + s, x + r, y + s, r);
                ctx.arcTo(x + s, y + s, x + s, y + s - r, r);
                ctx.arcTo(x + s, y, x + s - r, y, r);
                ctx.closePath();
                ctx.fill("evenodd");
            }
        }
        Item {
            id: frame
            anchors.centerIn: parent
            width: root.side; height: root.side
            SequentialAnimation on scale {
                loops: Animation.Infinite
                running: root.step === "scanning"
                NumberAnimation { from: 0.9; to: 1.0; duration: 2000; easing.type: Easing.InOutQuad }
                NumberAnimation { from: 1.0; to: 0.9; duration: 2000; easing.type: Easing.InOutQuad }
            }
            Repeater {
                model: 4
                delegate: Canvas {
                    required property int index
                    width: 30; height: 30
                    x: index % 2 === 0 ? 0 : parent.width - 30
                    y: index < 2 ? 0 : parent.height - 30
                    onPaint: {
                        const ctx = getContext("2d");
                        ctx.reset();
                        ctx.strokeStyle = Brand.brandPink;
                        ctx.lineWidth = 4;
                        ctx.lineCap = "round";
                        ctx.beginPath();
                        const w = width, h = height;
                        if (index === 0) { ctx.moveTo(2, h); ctx.lineTo(2, 2); ctx.lineTo(w, 2); }
                        else if (index === 1) { ctx.moveTo(0, 2); ctx.lineTo(w - 2, 2); ctx.lineTo(w - 2, h); }
                        else if (index === 2) { ctx.moveTo(2, 0); ctx.lineTo(2, h - 2); ctx.lineTo(w, h - 2); }
                        else { ctx.moveTo(0, h - 2); ctx.lineTo(w - 2, h - 2); ctx.lineTo(w - 2, 0); }
                        ctx.stroke();
                    }
                }
            }
            Rectangle {
                width: parent.width; height: 2
                NumberAnimation on y { from: 0; to: root.side; duration: 2500; loops: Animation.Infinite; easing.type: Easing.InOutQuad; running: root.step === "scanning" }
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 0.25; color: Brand.scanLine }
                    GradientStop { position: 0.5; color: Brand.brandPink }
                    GradientStop { position: 0.75; color: Brand.scanLine }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
        }
        GlassCard {
            objectName: "pairingInstructions"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 24
            Column {
                width: parent.width
                spacing: 10
                Row {
                    spacing: 10
                    MeshTile { width: 36; height: 36; icon: "qr_scan"; tint: Brand.pinkInk; iconSize: 18 }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.scanMeshQrCode; color: "white"; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
                }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.pointCameraAtQrCode; color: Brand.onCameraText; font.pixelSize: TextSize.footnote; maximumLineCount: 3 }
                Rectangle {
                    objectName: "pairingEnterManually"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: manualRow.implicitWidth + 32; height: 40; radius: 20
                    color: Brand.withOpacity(Brand.pinkInk, 0.18)
                    border.color: Brand.withOpacity(Brand.pinkInk, 0.4)
                    Row {
                        id: manualRow
                        anchors.centerIn: parent
                        spacing: 8
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; source: "assets/icons/keyboard.svg"; color: Brand.pinkInk }
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.enterDeviceIdManually; color: Brand.pinkInk; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
                    }
                    TapHandler { onTapped: root.openEntry() }
                }
            }
        }
    }

    // Every other step: its view on black, below the top bar.
    Flickable {
        anchors.fill: parent
        anchors.topMargin: root.topInset + 80
        visible: root.step !== "scanning" && root.step !== "processing"
        contentHeight: Math.max(height, steps.implicitHeight + 48)
        clip: true
        Column {
            id: steps
            x: 24
            width: parent.width - 48
            y: root.step === "showingCode" ? 8 : Math.max(8, (parent.height - implicitHeight) / 2 - 40)
            spacing: 16
            MeshPairingCodeView { visible: root.step === "showingCode"; width: parent.width; controller: root.controller }
            MeshPairingOutcome { visible: root.step !== "showingCode"; width: parent.width; controller: root.controller; step: root.step }
        }
    }

    // The claim under way.
    Rectangle {
        objectName: "pairingProcessing"
        anchors.fill: parent
        visible: root.step === "processing"
        color: Brand.cameraPanel
        GlassCard {
            anchors.centerIn: parent
            width: 260
            Column {
                width: parent.width
                spacing: 12
                GlassSpinner { anchors.horizontalCenter: parent.horizontalCenter; width: 48; height: 48; stroke: 3; color: Brand.pinkInk }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.claimingDevice; color: "white"; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; maximumLineCount: 2 }
                AppText { objectName: "pairingClaimingId"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: root.ready ? root.controller.claimingId : ""; color: Brand.onCameraText; font.family: Brand.fontMono; font.pixelSize: TextSize.footnote; elide: Text.ElideMiddle }
            }
        }
    }

    MeshHeader {
        objectName: "pairingHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        topInset: root.topInset
        leadingColor: "white"
        iconAsset: "assets/icons/link.svg"
        iconColor: "white"
        title: L10n.pairDevice
        firstAction: root.step === "scanning" ? (root.ready && root.controller.torchOn ? "assets/icons/flashlight_on.svg" : "assets/icons/flashlight.svg") : ""
        firstActionColor: root.ready && root.controller.torchOn ? Brand.pinkInk : Brand.onCameraIdle
        secondAction: root.step === "scanning" ? "assets/icons/question_circle.svg" : ""
        onLeadingTapped: root.controller.back()
        onFirstActionTapped: root.controller.toggleTorch()
        onSecondActionTapped: root.openHelp()
    }
}
