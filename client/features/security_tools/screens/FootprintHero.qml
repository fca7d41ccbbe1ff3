import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.SecurityTools

// The footprint's hero card: a turning ring of dots before any result, the exposure ring after
// one, the centre circle (pulsing while an analysis runs), the state's title and the button.
GlassCard {
    id: root
    property DigitalFootprintController controller: null
    readonly property bool hasResult: controller !== null && controller.analysisComplete
    readonly property bool busy: controller !== null && controller.analyzing
    readonly property color tone: Brand.tone(Brand.dark, controller ? controller.heroTone : "")
    borderColor: hasResult ? Brand.withOpacity(tone, 0.5) : Brand.withOpacity(Brand.lime, 0.3)
    Column {
        width: parent.width
        spacing: 12
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 180; height: 180
            Item {
                id: dots
                anchors.fill: parent
                visible: !root.hasResult
                RotationAnimation on rotation { from: 0; to: 360; duration: 10000; loops: Animation.Infinite; running: dots.visible }
                Repeater {
                    model: 8
                    delegate: Rectangle {
                        required property int index
                        readonly property real angle: index * Math.PI / 4
                        width: 8; height: 8; radius: 4
                        x: 90 + 70 * Math.cos(angle) - 4
                        y: 90 + 70 * Math.sin(angle) - 4
                        color: Brand.withOpacity(Brand.lime, 0.3 + 0.2 * (index % 3))
                    }
                }
            }
            ScanArc {
                objectName: "exposureRing"
                anchors.centerIn: parent
                width: 160; height: 160
                visible: root.hasResult
                stroke: 8
                trackColor: Brand.border
                progress: root.controller ? root.controller.ringProgress : 0
                color: root.tone
            }
            Rectangle {
                id: centre
                anchors.centerIn: parent
                width: 100; height: 100; radius: 50
                property real pulse
                scale: root.busy ? 1 + 0.1 * pulse : 1
                SequentialAnimation on pulse {
                    running: root.busy
                    loops: Animation.Infinite
                    NumberAnimation { from: 0; to: 1; duration: 1500 }
                    NumberAnimation { from: 1; to: 0; duration: 1500 }
                }
                gradient: Gradient {
                    GradientStop { position: 0; color: Brand.withOpacity(root.hasResult ? root.tone : Brand.lime, 0.3) }
                    GradientStop { position: 1; color: "transparent" }
                }
                Column {
                    anchors.centerIn: parent
                    visible: root.hasResult
                    AppText { objectName: "exposureScore"; anchors.horizontalCenter: parent.horizontalCenter; text: root.controller ? root.controller.scoreText : ""; font.pixelSize: TextSize.figureHuge; font.weight: Font.Bold; color: Brand.text }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "/100"; font.pixelSize: TextSize.footnote; color: Brand.text3 }
                }
                AppIcon {
                    anchors.centerIn: parent
                    visible: !root.hasResult
                    size: 40
                    source: root.busy ? "assets/icons/radar.svg" : "assets/icons/fingerprint.svg"
                    color: Brand.navActive
                }
            }
        }
        AppText {
            objectName: "footprintTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.controller ? root.controller.heroTitle : ""
            color: root.tone
            font.pixelSize: TextSize.headlineLarge
            font.weight: Font.Bold
        }
        AppText {
            objectName: "footprintSubtitle"
            width: parent.width
            visible: !root.busy
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 2
            text: root.controller ? root.controller.heroSubtitle : ""
            color: Brand.text3
            font.pixelSize: TextSize.body
        }
        Rectangle {
            objectName: "footprintProgress"
            visible: root.busy
            x: 24
            width: parent.width - 48
            height: 6
            radius: 3
            color: Brand.border
            Rectangle {
                anchors.left: parent.left
                height: parent.height
                radius: 3
                width: parent.width * (root.controller ? root.controller.progress : 0)
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: L10n.rtl ? Brand.brandPink : Brand.lime }
                    GradientStop { position: 1; color: L10n.rtl ? Brand.lime : Brand.brandPink }
                }
            }
        }
        BrandButton {
            objectName: "analysisButton"
            width: parent.width
            label: root.controller ? root.controller.buttonText : ""
            iconAsset: root.controller ? root.controller.buttonIcon : ""
            enabled: !root.busy
            onClicked: root.controller.startAnalysis()
        }
    }
}
