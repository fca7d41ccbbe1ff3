pragma ComponentBehavior: Bound
import QtQuick
import QtMultimedia
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The "/qr-scanner" page over its QrScannerController: the camera under a dimmed frame, the
// top bar with the light and the guide, the instructions card, and the approval, processing
// and result layers. The controller decides.
Item {
    id: root
    objectName: "qrScannerScreen"
    property AppShell shell: null
    property QrScannerController controller: null
    property var feedback: null
    readonly property color accent: Brand.lime
    readonly property int state: root.controller ? root.controller.state : 0
    readonly property real side: width * 0.7
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Component.onCompleted: {
        if (!controller && shell) controller = shell.createQrScannerController(root);
        if (controller) controller.opened();
    }
    Component.onDestruction: if (controller) controller.screenGone()
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }

    function openGuide() {
        if (!root.feedback) return;
        root.feedback.showGlassGuide([
            { title: L10n.crossDeviceLogin, content: L10n.crossDeviceLoginDescription, icon: "assets/icons/devices.svg" },
            { title: L10n.useFlashInLowLight, content: L10n.flashDescription, icon: "assets/icons/flash.svg" },
            { title: L10n.positionTheQrCode, content: L10n.positionDescription, icon: "assets/icons/focus.svg" },
            { title: L10n.secureAuthorization, content: L10n.secureAuthDescription, icon: "assets/icons/shield.svg" }
        ], L10n.qrScannerGuideTitle);
    }

    Rectangle { anchors.fill: parent; color: "black" }
    VideoOutput {
        id: preview
        objectName: "qrScannerPreview"
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectCrop
    }
    Binding {
        target: root.controller ? root.controller.scanner : null
        property: "videoSink"
        value: preview.videoSink
        when: root.controller !== null && root.controller.scanner !== null
    }

    // The dimming around the scan area's hole.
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
            const x = (width - root.side) / 2, y = (height - root.side) / 2, r = 16;
            ctx.roundedRect(x, y, root.side, root.side, r, r);
            ctx.fillRule = Qt.OddEvenFill;
            ctx.fill();
        }
    }

    // The scan frame: four corner marks and the scan line, breathing.
    Item {
        id: frameBox
        width: root.side
        height: root.side
        anchors.centerIn: parent
        scale: pulse.value
        QtObject {
            id: pulse
            property real value: 1
            property SequentialAnimation run: SequentialAnimation {
                running: true
                loops: Animation.Infinite
                NumberAnimation { target: pulse; property: "value"; from: 0.9; to: 1.0; duration: 2000; easing.type: Easing.InOutQuad }
                NumberAnimation { target: pulse; property: "value"; from: 1.0; to: 0.9; duration: 2000; easing.type: Easing.InOutQuad }
            }
        }
        Repeater {
            model: 4
            delegate: Item {
                id: corner
                required property int index
                width: 30; height: 30
                x: index % 2 === 0 ? 0 : frameBox.width - 30
                y: index < 2 ? 0 : frameBox.height - 30
                Rectangle { width: 30; height: 4; radius: 2; color: root.accent; y: corner.index < 2 ? 0 : 26 }
                Rectangle { width: 4; height: 30; radius: 2; color: root.accent; x: corner.index % 2 === 0 ? 0 : 26 }
            }
        }
        Rectangle {
            width: parent.width
            height: 2
            y: parent.height * line.value
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: "transparent" }
                GradientStop { position: 0.25; color: Brand.withOpacity(root.accent, 0.8) }
                GradientStop { position: 0.5; color: root.accent }
                GradientStop { position: 0.75; color: Brand.withOpacity(root.accent, 0.8) }
                GradientStop { position: 1.0; color: "transparent" }
            }
        }
        QtObject {
            id: line
            property real value: 0
            property NumberAnimation run: NumberAnimation {
                target: line; property: "value"; from: 0; to: 1; duration: 2500
                easing.type: Easing.InOutQuad; loops: Animation.Infinite; running: true
            }
        }
    }

    // Top bar: back, then the title pill with the light and the guide.
    Row {
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 10
        GlassCircleButton {
            objectName: "qrScannerBack"
            width: 50; height: 50
            iconAsset: RtlHelper.getBackArrowSvg(L10n.rtl)
            iconColor: "white"
            onClicked: root.controller.back()
        }
        Rectangle {
            width: parent.width - 60
            height: 50
            radius: 25
            color: Brand.withOpacity("white", 0.12)
            border.width: 1
            border.color: Brand.withOpacity("white", 0.2)
            Row {
                x: 16
                width: parent.width - 32
                height: parent.height
                spacing: 10
                AppIcon { source: "assets/icons/qr_scan.svg"; size: 20; color: root.accent; anchors.verticalCenter: parent.verticalCenter }
                AppText {
                    width: parent.width - 20 - 2 * 36 - 30
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.scanQrCodeTitle
                    color: "white"
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                }
                Item {
                    objectName: "qrScannerTorch"
                    width: 36; height: 36
                    anchors.verticalCenter: parent.verticalCenter
                    readonly property bool lit: root.controller !== null && root.controller.torchOn
                    AppIcon {
                        anchors.centerIn: parent
                        source: parent.lit ? "assets/icons/flash.svg" : "assets/icons/flash_off.svg"
                        size: 22
                        color: parent.lit ? root.accent : Brand.withOpacity("white", 0.6)
                    }
                    MouseArea { anchors.fill: parent; onClicked: root.controller.toggleTorch() }
                }
                Item {
                    objectName: "qrScannerHelp"
                    width: 36; height: 36
                    anchors.verticalCenter: parent.verticalCenter
                    AppIcon { anchors.centerIn: parent; source: "assets/icons/question_circle.svg"; size: 22; color: "white" }
                    MouseArea { anchors.fill: parent; onClicked: root.openGuide() }
                }
            }
        }
    }

    GlassCard {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        height: instructions.height + 40
        Row {
            id: instructions
            width: parent.width
            spacing: 14
            Rectangle {
                width: 48; height: 48; radius: 14
                color: Brand.withOpacity(root.accent, 0.18)
                AppIcon { anchors.centerIn: parent; source: "assets/icons/devices.svg"; size: 26; color: root.accent }
            }
            Column {
                width: parent.width - 62
                spacing: 4
                AppText { text: L10n.authorizeAnotherDeviceTitle; color: Brand.text; font.pixelSize: 16; font.weight: Font.Bold }
                AppText { width: parent.width; maximumLineCount: 3; text: L10n.scanQrInstructions; color: Brand.text2; font.pixelSize: 13 }
            }
        }
    }

    // A card over a dark cover that takes every touch.
    component Cover: Rectangle {
        id: cover
        default property alias content: card.data
        anchors.fill: parent
        color: Brand.withOpacity("black", 0.8)
        MouseArea { anchors.fill: parent; onClicked: cover.tappedOutside() }
        signal tappedOutside()
        GlassCard {
            id: card
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 380)
            height: childrenRect.height + 40
        }
    }

    Cover {
        objectName: "qrScannerApproval"
        visible: root.state === 1
        onTappedOutside: root.controller.decline()
        Column {
            width: parent.width
            spacing: 14
            AppIcon { source: "assets/icons/devices.svg"; size: 40; color: root.accent; anchors.horizontalCenter: parent.horizontalCenter }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.approveQrSignInTitle; color: Brand.text; font.pixelSize: 20; font.weight: Font.Bold }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; maximumLineCount: 4; text: L10n.approveQrSignInMessage; color: Brand.text2 }
            BrandButton { objectName: "qrScannerApprove"; width: parent.width; label: L10n.confirm; onClicked: root.controller.approve() }
            BrandButton { objectName: "qrScannerDecline"; width: parent.width; variant: "secondary"; label: L10n.cancel; onClicked: root.controller.decline() }
        }
    }
    Cover {
        objectName: "qrScannerProcessing"
        visible: root.state === 2
        Column {
            width: parent.width
            spacing: 14
            GlassSpinner { width: 36; height: 36; color: root.accent; anchors.horizontalCenter: parent.horizontalCenter }
            AppText { text: L10n.authorizingText; color: Brand.text; font.pixelSize: 18; anchors.horizontalCenter: parent.horizontalCenter }
        }
    }
    // The result: success closes the screen from its button only; a failure starts over
    // however it is left.
    Cover {
        id: result
        objectName: "qrScannerResult"
        visible: root.state === 3 || root.state === 4
        readonly property bool success: root.state === 3
        onTappedOutside: if (!success) root.controller.resultDialogClosed()
        Column {
            width: parent.width
            spacing: 14
            Rectangle {
                width: 72; height: 72; radius: 36
                anchors.horizontalCenter: parent.horizontalCenter
                color: Brand.withOpacity(result.success ? root.accent : Brand.danger, 0.2)
                AppIcon {
                    anchors.centerIn: parent
                    source: result.success ? "assets/icons/check_circle.svg" : "assets/icons/danger.svg"
                    size: 36
                    color: result.success ? root.accent : Brand.danger
                }
            }
            AppText {
                objectName: "qrScannerResultTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.controller ? root.controller.resultTitle : ""
                color: Brand.text
                font.pixelSize: 22
                font.weight: Font.Bold
            }
            AppText {
                objectName: "qrScannerResultMessage"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 4
                text: root.controller ? root.controller.resultMessage : ""
                color: Brand.text2
                font.pixelSize: 15
            }
            BrandButton {
                objectName: "qrScannerResultDone"
                width: parent.width
                variant: root.state === 3 ? "primary" : "destructive"
                label: L10n.done
                onClicked: root.controller.resultDialogClosed()
            }
        }
    }
}
