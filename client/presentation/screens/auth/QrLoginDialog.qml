pragma ComponentBehavior: Bound
import QtQuick
import QtMultimedia
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The QR sign-in sheet over its QrLoginDialogController: Display shows the login code with its
// countdown, Scan the camera. The controller decides; the sheet closes when it asks.
GlassSheet {
    id: root
    objectName: "qrLoginDialog"
    property QrLoginDialogController controller: null
    fitContent: false
    fraction: 0.8
    minFraction: 0.8
    readonly property color accent: Brand.navActive
    readonly property color warning: Brand.pinkInk
    readonly property bool live: root.controller !== null && !root.controller.isLoading
                                 && root.controller.errorText.length === 0

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    Connections {
        target: root.controller
        function onCloseRequested(result) { root.close(result) }
    }
    onClosed: if (root.controller) root.controller.sheetClosed()
    Timer { interval: 0; running: root.controller !== null; onTriggered: root.controller.opened() }

    // A numbered step: number in an accent circle, icon, text.
    component StepRow: Row {
        id: step
        property string number
        property string icon
        property string label
        spacing: 12
        width: parent ? parent.width : 0
        Rectangle {
            width: 26; height: 26; radius: 13
            color: Brand.withOpacity(root.accent, 0.18)
            AppText { anchors.centerIn: parent; text: step.number; color: root.accent; font.pixelSize: 13; font.weight: Font.Bold }
        }
        AppIcon { source: step.icon; size: 20; color: Brand.text2; anchors.verticalCenter: parent.verticalCenter }
        AppText {
            width: step.width - 26 - 20 - 24
            anchors.verticalCenter: parent.verticalCenter
            text: step.label
            color: root.textColor
            font.pixelSize: 14
            maximumLineCount: 2
        }
    }

    Column {
        x: 20
        width: parent.width - 40
        topPadding: 10
        spacing: 16

        SheetGrabHandle {
            width: 40; height: 4
            anchors.horizontalCenter: parent.horizontalCenter
            color: Brand.withOpacity(Brand.text3, 0.5)
        }
        Row {
            width: parent.width
            spacing: 12
            Rectangle {
                width: 44; height: 44; radius: 12
                color: Brand.withOpacity(root.accent, 0.15)
                AppIcon { anchors.centerIn: parent; source: "assets/icons/qr_code.svg"; size: 24; color: root.accent }
            }
            Column {
                width: parent.width - 44 - 44 - 24
                anchors.verticalCenter: parent.verticalCenter
                AppText { text: L10n.qrCodeLogin; color: root.textColor; font.pixelSize: 18; font.weight: Font.Bold }
                AppText { text: L10n.signInAcrossDevicesInstantly; color: Brand.text2; font.pixelSize: 13 }
            }
            GlassCircleButton {
                objectName: "qrLoginClose"
                width: 44; height: 44
                iconAsset: "assets/icons/close_circle.svg"
                onClicked: root.controller.closeButton()
            }
        }
        // The two tabs; the chosen one is a raised pill.
        Rectangle {
            width: parent.width
            height: 48
            radius: 14
            color: Brand.glassFill
            border.width: 1
            border.color: Brand.glassBorder
            Row {
                anchors.fill: parent
                anchors.margins: 4
                Repeater {
                    model: [{ label: L10n.display, icon: "assets/icons/qr_code.svg" },
                            { label: L10n.scan, icon: "assets/icons/qr_scan.svg" }]
                    delegate: Rectangle {
                        id: tab
                        required property var modelData
                        required property int index
                        readonly property bool chosen: root.controller !== null && root.controller.tabIndex === index
                        objectName: "qrLoginTab" + index
                        width: (parent.width) / 2
                        height: parent.height
                        radius: 11
                        color: chosen ? Brand.surface2 : "transparent"
                        Row {
                            anchors.centerIn: parent
                            spacing: 8
                            AppIcon { source: tab.modelData.icon; size: 18; color: tab.chosen ? root.accent : Brand.text2 }
                            AppText { text: tab.modelData.label; color: tab.chosen ? root.textColor : Brand.text2; font.weight: Font.DemiBold }
                        }
                        MouseArea { anchors.fill: parent; onClicked: root.controller.tabIndex = tab.index }
                    }
                }
            }
        }

        // Display
        Column {
            objectName: "qrLoginDisplay"
            visible: root.controller !== null && root.controller.tabIndex === 0
            width: parent.width
            spacing: 16

            Column {
                objectName: "qrLoginLoading"
                visible: root.controller !== null && root.controller.isLoading
                width: parent.width
                spacing: 12
                topPadding: 60
                GlassSpinner { width: 36; height: 36; color: root.accent; anchors.horizontalCenter: parent.horizontalCenter }
                AppText { text: L10n.generatingQrCode; color: Brand.text2; anchors.horizontalCenter: parent.horizontalCenter }
            }
            Column {
                objectName: "qrLoginError"
                visible: root.controller !== null && !root.controller.isLoading && root.controller.errorText.length > 0
                width: parent.width
                spacing: 12
                topPadding: 40
                Rectangle {
                    width: 64; height: 64; radius: 32
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: Brand.withOpacity(Brand.danger, 0.15)
                    AppIcon { anchors.centerIn: parent; source: "assets/icons/danger.svg"; size: 30; color: Brand.danger }
                }
                AppText { text: L10n.failedToGenerateQrCode; color: root.textColor; font.pixelSize: 17; font.weight: Font.Bold; anchors.horizontalCenter: parent.horizontalCenter }
                AppText {
                    objectName: "qrLoginErrorText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    maximumLineCount: 3
                    text: root.controller ? root.controller.errorText : ""
                    color: Brand.text2
                }
                BrandButton {
                    objectName: "qrLoginTryAgain"
                    width: parent.width
                    label: L10n.tryAgain
                    iconAsset: "assets/icons/refresh.svg"
                    onClicked: root.controller.tryAgain()
                }
            }
            // The code card, with its expired cover.
            Item {
                visible: root.live
                width: parent.width
                height: 248
                Rectangle {
                    id: card
                    objectName: "qrLoginCard"
                    anchors.centerIn: parent
                    width: 240; height: 240; radius: 24
                    color: "white"
                    border.width: root.controller !== null && !root.controller.expired ? 5 : 1
                    border.color: Brand.withOpacity(root.accent, root.controller !== null && !root.controller.expired ? 0.3 : 0.1)
                    scale: root.controller !== null && !root.controller.expired ? pulse.value : 1
                    QtObject {
                        id: pulse
                        property real value: 1
                        property SequentialAnimation run: SequentialAnimation {
                            running: root.live
                            loops: Animation.Infinite
                            NumberAnimation { target: pulse; property: "value"; from: 0.95; to: 1.05; duration: 1500; easing.type: Easing.InOutQuad }
                            NumberAnimation { target: pulse; property: "value"; from: 1.05; to: 0.95; duration: 1500; easing.type: Easing.InOutQuad }
                        }
                    }
                    // The white card around it is the quiet zone.
                    QrCodeImage {
                        objectName: "qrLoginCode"
                        anchors.centerIn: parent
                        width: 180; height: 180
                        text: root.controller ? root.controller.qrData : ""
                        color: Brand.onLime
                    }
                    Rectangle {
                        objectName: "qrLoginExpired"
                        visible: root.controller !== null && root.controller.expired
                        anchors.centerIn: parent
                        width: 200; height: 200
                        color: Brand.withOpacity("white", 0.9)
                        Column {
                            anchors.centerIn: parent
                            spacing: 8
                            AppIcon { source: "assets/icons/timer_off.svg"; size: 36; color: Brand.onLime; anchors.horizontalCenter: parent.horizontalCenter }
                            AppText { text: L10n.qrCodeExpired; color: Brand.onLime; font.weight: Font.DemiBold }
                        }
                    }
                }
            }
            Row {
                objectName: "qrLoginTimer"
                visible: root.live && !root.controller.expired
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                readonly property color tone: root.controller !== null && root.controller.countdownWarning ? root.warning : root.accent
                readonly property color timeColor: root.controller !== null && root.controller.countdownWarning ? root.warning : root.textColor
                AppIcon { source: "assets/icons/timer.svg"; size: 18; color: parent.tone }
                // One sentence with the time inside: some languages put the time first.
                AppText {
                    objectName: "qrLoginCountdown"
                    textFormat: Text.StyledText
                    text: L10n.expiresInTime("<font color=\"" + parent.timeColor + "\"><b>"
                                             + (root.controller ? root.controller.countdownText : "") + "</b></font>")
                    color: Brand.text2
                }
            }
            BrandButton {
                objectName: "qrLoginGenerateNew"
                visible: root.live && root.controller.expired
                width: parent.width
                label: L10n.generateNewCode
                iconAsset: "assets/icons/refresh.svg"
                onClicked: root.controller.generateNewCode()
            }
            GlassCard {
                visible: root.live
                width: parent.width
                height: displaySteps.height + 32
                padding: 16
                Column {
                    id: displaySteps
                    width: parent.width
                    spacing: 12
                    StepRow { number: "1"; icon: "assets/icons/smartphone.svg"; label: L10n.openBrelmVpnOnPhone }
                    StepRow { objectName: "qrLoginDisplayStep2"; number: "2"; icon: "assets/icons/qr_scan.svg"; label: L10n.goToProfileDevicesScanQr }
                    StepRow { number: "3"; icon: "assets/icons/camera.svg"; label: L10n.pointCameraAtThisCode }
                }
            }
        }

        // Scan
        Column {
            objectName: "qrLoginScan"
            visible: root.controller !== null && root.controller.tabIndex === 1
            width: parent.width
            spacing: 16
            Rectangle {
                id: cameraBox
                objectName: "qrLoginCameraBox"
                width: parent.width
                height: 280
                radius: 24
                color: "black"
                border.width: 2
                border.color: Brand.withOpacity(root.accent, 0.3)
                readonly property var scanner: root.controller ? root.controller.scanner : null
                readonly property bool showing: cameraBox.scanner !== null && cameraBox.scanner.cameraAvailable
                Item {
                    anchors.fill: parent
                    anchors.margins: 2
                    clip: true
                    VideoOutput {
                        id: preview
                        objectName: "qrLoginPreview"
                        anchors.fill: parent
                        visible: cameraBox.showing
                        fillMode: VideoOutput.PreserveAspectCrop
                    }
                    Binding { target: cameraBox.scanner; property: "videoSink"; value: preview.videoSink; when: cameraBox.scanner !== null }
                    Column {
                        objectName: "qrLoginCameraOff"
                        visible: !cameraBox.showing
                        anchors.centerIn: parent
                        spacing: 10
                        AppIcon { source: "assets/icons/camera_off.svg"; size: 40; color: Brand.withOpacity("white", 0.5); anchors.horizontalCenter: parent.horizontalCenter }
                        AppText { text: L10n.cameraNotActive; color: Brand.withOpacity("white", 0.7) }
                    }
                    // The scan frame: corner marks and the moving line.
                    Item {
                        id: frameMarks
                        visible: root.controller !== null && root.controller.isScannerActive && !root.controller.isProcessing
                        width: parent.width * 0.7
                        height: width
                        anchors.centerIn: parent
                        Repeater {
                            model: 4
                            delegate: Item {
                                id: corner
                                required property int index
                                width: 30; height: 30
                                x: index % 2 === 0 ? 0 : frameMarks.width - 30
                                y: index < 2 ? 0 : frameMarks.height - 30
                                Rectangle { width: 30; height: 4; radius: 2; color: root.accent; y: corner.index < 2 ? 0 : 26 }
                                Rectangle { width: 4; height: 30; radius: 2; color: root.accent; x: corner.index % 2 === 0 ? 0 : 26 }
                            }
                        }
                        Rectangle {
                            x: 10
                            width: parent.width - 20
                            height: 3
                            radius: 1.5
                            y: parent.height * scanLine.value
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0.0; color: Brand.withOpacity(root.accent, 0) }
                                GradientStop { position: 0.2; color: Brand.withOpacity(root.accent, 0.8) }
                                GradientStop { position: 0.8; color: Brand.withOpacity(root.accent, 0.8) }
                                GradientStop { position: 1.0; color: Brand.withOpacity(root.accent, 0) }
                            }
                        }
                        QtObject {
                            id: scanLine
                            property real value: 0
                            property SequentialAnimation run: SequentialAnimation {
                                running: frameMarks.visible
                                loops: Animation.Infinite
                                NumberAnimation { target: scanLine; property: "value"; from: 0; to: 1; duration: 2000; easing.type: Easing.InOutQuad }
                                NumberAnimation { target: scanLine; property: "value"; from: 1; to: 0; duration: 2000; easing.type: Easing.InOutQuad }
                            }
                        }
                    }
                    Rectangle {
                        visible: frameMarks.visible
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 16
                        width: pointLabel.implicitWidth + 24
                        height: 30
                        radius: 15
                        color: Brand.withOpacity("black", 0.6)
                        AppText { id: pointLabel; anchors.centerIn: parent; text: L10n.pointAtQrCode; color: "white"; font.pixelSize: 13 }
                    }
                    Rectangle {
                        id: torch
                        objectName: "qrLoginTorch"
                        visible: frameMarks.visible
                        readonly property bool lit: root.controller !== null && root.controller.torchOn
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 16
                        width: torchRow.implicitWidth + 28
                        height: 36
                        radius: 24
                        color: lit ? root.accent : Brand.withOpacity("black", 0.6)
                        border.width: 1
                        border.color: Brand.withOpacity("white", 0.3)
                        Row {
                            id: torchRow
                            anchors.centerIn: parent
                            spacing: 6
                            AppIcon { source: torch.lit ? "assets/icons/flash.svg" : "assets/icons/flash_off.svg"; size: 16; color: torch.lit ? Brand.onLime : "white" }
                            AppText { text: torch.lit ? L10n.lightOn : L10n.lightOff; color: torch.lit ? Brand.onLime : "white"; font.pixelSize: 13 }
                        }
                        MouseArea { anchors.fill: parent; onClicked: root.controller.toggleTorch() }
                    }
                    Rectangle {
                        objectName: "qrLoginProcessing"
                        visible: root.controller !== null && root.controller.isProcessing
                        anchors.fill: parent
                        color: Brand.withOpacity("black", 0.7)
                        Column {
                            anchors.centerIn: parent
                            spacing: 10
                            GlassSpinner { width: 32; height: 32; color: root.accent; anchors.horizontalCenter: parent.horizontalCenter }
                            AppText { text: L10n.authenticating; color: "white" }
                        }
                    }
                }
            }
            Rectangle {
                objectName: "qrLoginScanError"
                visible: root.controller !== null && root.controller.scanErrorText.length > 0
                width: parent.width
                height: visible ? scanErrorText.implicitHeight + 24 : 0
                radius: 12
                color: Brand.withOpacity(Brand.danger, 0.12)
                Row {
                    x: 12
                    width: parent.width - 24
                    spacing: 8
                    anchors.verticalCenter: parent.verticalCenter
                    AppIcon { source: "assets/icons/danger.svg"; size: 18; color: Brand.danger }
                    AppText {
                        id: scanErrorText
                        objectName: "qrLoginScanErrorText"
                        width: parent.width - 26
                        maximumLineCount: 3
                        text: root.controller ? root.controller.scanErrorText : ""
                        color: Brand.danger
                        font.pixelSize: 13
                    }
                }
            }
            GlassCard {
                width: parent.width
                height: scanSteps.height + 32
                padding: 16
                Column {
                    id: scanSteps
                    width: parent.width
                    spacing: 12
                    StepRow { number: "1"; icon: "assets/icons/login.svg"; label: L10n.logInToBrelmVpnOnAnotherDevice }
                    StepRow { number: "2"; icon: "assets/icons/settings.svg"; label: L10n.goToSettingsQrLogin }
                    StepRow { number: "3"; icon: "assets/icons/qr_scan.svg"; label: L10n.scanQrCodeToLogInHere }
                }
            }
        }
    }
}
