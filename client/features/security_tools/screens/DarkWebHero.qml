pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.SecurityTools

// The dark-web monitor's hero card: three rings spreading from the centre, a glowing circle with
// the state's icon, and the state's title and subtitle.
GlassCard {
    id: root
    property DarkWebMonitorController controller: null
    readonly property bool alarmed: controller !== null && controller.showsBreaches
    borderColor: alarmed ? Brand.withOpacity(Brand.dangerFill, 0.5) : Brand.withOpacity(Brand.brandPink, 0.3)
    property real wave
    NumberAnimation on wave { from: 0; to: 1; duration: 3000; loops: Animation.Infinite }
    property real glow
    SequentialAnimation on glow {
        loops: Animation.Infinite
        NumberAnimation { from: 0.3; to: 0.7; duration: 2000; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 0.7; to: 0.3; duration: 2000; easing.type: Easing.InOutQuad }
    }
    Column {
        width: parent.width
        spacing: 10
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 140; height: 140
            Repeater {
                model: 3
                delegate: Rectangle {
                    id: ring
                    required property int index
                    readonly property real t: (root.wave + 0.3 * ring.index) % 1
                    anchors.centerIn: parent
                    width: 140; height: 140; radius: 70
                    color: "transparent"
                    border.width: 2
                    border.color: Brand.pinkInk
                    scale: 0.3 + 0.7 * t
                    opacity: (1 - t) * 0.5
                }
            }
            Rectangle {
                anchors.centerIn: parent
                width: 70; height: 70; radius: 35
                gradient: Gradient {
                    GradientStop { position: 0; color: Brand.withOpacity(root.alarmed ? Brand.dangerFill : Brand.brandPink, root.glow) }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
            AppIcon {
                anchors.centerIn: parent
                size: 36
                source: root.alarmed ? "assets/icons/warning.svg" : "assets/icons/incognito.svg"
                color: root.alarmed ? Brand.danger : Brand.pinkInk
            }
        }
        AppText {
            objectName: "heroTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 2
            text: root.controller ? root.controller.heroTitle : ""
            color: Brand.tone(Brand.dark, root.controller ? root.controller.heroTone : "")
            font.pixelSize: TextSize.headlineLarge
            font.weight: Font.Bold
        }
        AppText {
            objectName: "heroSubtitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 2
            text: root.controller ? root.controller.heroSubtitle : ""
            color: Brand.text3
            font.pixelSize: TextSize.body
        }
    }
}
