import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The glass card at the top of the home page: state line, location, the Smart Connect / manual
// control and the connect switch, framed by a turning stroke while a tunnel is up or changing.
Item {
    id: root
    property HomeController controller: null
    readonly property bool connected: controller ? controller.connected : false
    readonly property bool connecting: controller ? controller.connecting : false
    readonly property bool disconnecting: controller ? controller.disconnecting : false
    readonly property bool stroked: connected || connecting || disconnecting
    readonly property color strokeColor: connected ? Brand.lime : Brand.text2
    height: body.implicitHeight + 36
    HomeRoles { id: roles }

    component PulseRing: Rectangle {
        id: ring
        property int delay: 0
        property bool animate: false
        property real grow
        objectName: "homePulseRing"
        anchors.centerIn: parent
        width: 72
        height: 40
        radius: 20
        color: "transparent"
        border.color: Brand.lime
        border.width: 2
        scale: 1 + 0.5 * grow
        opacity: 1 - grow
        SequentialAnimation on grow {
            running: ring.visible && ring.animate
            loops: Animation.Infinite
            PauseAnimation { duration: ring.delay }
            NumberAnimation { from: 0; to: 1; duration: 1600 }
        }
    }

    GlassCard {
        anchors.fill: parent
        padding: 18
        radius: 24
        fillColor: root.connected ? Qt.tint(Brand.glassFill, Brand.withOpacity(Brand.lime, 0.08))
                 : (root.connecting || root.disconnecting) ? Qt.tint(Brand.glassFill, Brand.withOpacity(Brand.text2, 0.06))
                 : Brand.glassFill
        borderColor: root.stroked ? "transparent" : Brand.glassBorder
    }

    // The moving sweep: a conical gradient along the outline, one turn per 3 s.
    Canvas {
        id: stroke
        objectName: "homeHeaderStroke"
        anchors.fill: parent
        anchors.margins: -2
        visible: root.stroked
        property real progress
        onProgressChanged: requestPaint()
        onVisibleChanged: requestPaint()
        NumberAnimation on progress {
            running: root.stroked
            loops: Animation.Infinite
            from: 0; to: 1; duration: 3000
            onRunningChanged: if (!running) stroke.progress = 0
        }
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            if (!visible) return;
            const c = root.strokeColor;
            const strength = root.connected ? 1.0 : 0.6;
            const g = ctx.createConicalGradient(width / 2, height / 2, 2 * Math.PI * progress);
            g.addColorStop(0.0, Brand.withOpacity(c, 0));
            g.addColorStop(0.5, Brand.withOpacity(c, strength));
            g.addColorStop(1.0, Brand.withOpacity(c, 0));
            ctx.strokeStyle = g;
            ctx.lineWidth = 2;
            const r = 26, x = 1, y = 1, w = width - 2, h = height - 2;
            ctx.beginPath();
            ctx.moveTo(x + r, y);
            ctx.arcTo(x + w, y, x + w, y + h, r);
            ctx.arcTo(x + w, y + h, x, y + h, r);
            ctx.arcTo(x, y + h, x, y, r);
            ctx.arcTo(x, y, x + w, y, r);
            ctx.closePath();
            ctx.stroke();
        }
    }

    Column {
        id: body
        x: 18
        y: 18
        width: root.width - 36
        spacing: 14

        Column {
            width: parent.width
            spacing: 4
            Row {
                width: parent.width
                spacing: 8
                AppText {
                    objectName: "homeHeaderStatus"
                    width: Math.min(implicitWidth, parent.width - 16)
                    elide: Text.ElideRight
                    text: root.controller ? root.controller.headerStatus : ""
                    font.family: Brand.fontDisplay
                    font.pixelSize: 22
                    font.weight: Font.Bold
                }
                Rectangle {
                    objectName: "homeHeaderDot"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 8; height: 8; radius: 4
                    color: roles.color(root.controller ? root.controller.headerDot : "dim")
                    Behavior on color { ColorAnimation { duration: 300 } }
                }
            }
            AppText {
                objectName: "homeHeaderLocation"
                width: parent.width
                elide: Text.ElideRight
                text: root.controller ? root.controller.headerLocation : ""
                color: Brand.text2
                font.pixelSize: 13
            }
        }

        Item {
            width: parent.width
            height: Math.max(mode.height, toggle.height)

            // The mode pill; shrinks from its start edge when the row is narrow.
            Rectangle {
                id: mode
                objectName: "homeModeControl"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                readonly property real room: parent.width - toggle.width - 12
                scale: Math.min(1, room / width)
                transformOrigin: LayoutMirroring.enabled ? Item.Right : Item.Left
                width: segments.implicitWidth + 8
                height: 40
                radius: 20
                color: Brand.withOpacity(Brand.text, 0.06)
                border.color: Brand.glassBorder
                readonly property bool auto: root.controller ? root.controller.autoMode : true
                Row {
                    id: segments
                    anchors.centerIn: parent
                    spacing: 2
                    Rectangle {
                        objectName: "homeModeSmart"
                        height: 32
                        width: smartRow.implicitWidth + 24
                        radius: 16
                        color: mode.auto ? Brand.withOpacity(Brand.text, 0.14) : "transparent"
                        Behavior on color { ColorAnimation { duration: 200 } }
                        Row {
                            id: smartRow
                            anchors.centerIn: parent
                            spacing: 6
                            AppIcon { source: "assets/icons/dna.svg"; size: 16; color: mode.auto ? Brand.text : Brand.text2; anchors.verticalCenter: parent.verticalCenter }
                            AppText { text: L10n.smartConnect; font.pixelSize: 13; font.weight: mode.auto ? Font.Bold : Font.Normal; color: mode.auto ? Brand.text : Brand.text2 }
                        }
                        TapHandler { onTapped: root.controller.chooseSmartConnect() }
                    }
                    Rectangle {
                        objectName: "homeModeManual"
                        height: 32
                        width: manualRow.implicitWidth + 24
                        radius: 16
                        color: !mode.auto ? Brand.withOpacity(Brand.text, 0.14) : "transparent"
                        Behavior on color { ColorAnimation { duration: 200 } }
                        Row {
                            id: manualRow
                            anchors.centerIn: parent
                            spacing: 4
                            AppText {
                                objectName: "homeModeManualLabel"
                                text: root.controller && root.controller.protocolLabel !== "" ? root.controller.protocolLabel : L10n.manual
                                font.pixelSize: 13
                                font.weight: !mode.auto ? Font.Bold : Font.Normal
                                color: !mode.auto ? Brand.text : Brand.text2
                            }
                            AppIcon { source: "assets/icons/alt_arrow_right.svg"; size: 14; color: Brand.text2; anchors.verticalCenter: parent.verticalCenter }
                        }
                        TapHandler { onTapped: root.controller.chooseManual() }
                    }
                }
            }

            // The connect switch: asks for a connect exactly when the engine cannot be disconnected.
            GlassSwitch {
                id: toggle
                objectName: "homeConnectSwitch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                readonly property bool loading: root.connecting || root.disconnecting
                readonly property bool rings: root.controller !== null && !root.controller.hasEverConnected
                readonly property bool pulsing: root.controller !== null && root.controller.showPulse
                width: 72
                height: 40
                inset: 4
                checked: root.connected
                checkedColor: Brand.lime
                uncheckedColor: Brand.withOpacity(Brand.text3, 0.45)
                knobDuration: 250
                colorDuration: 250
                AppIcon {
                    parent: toggle.knob
                    anchors.centerIn: parent
                    visible: toggle.loading
                    source: "assets/icons/sync.svg"
                    size: 18
                    color: root.connected ? Brand.limeInk : Brand.text3
                    RotationAnimation on rotation { running: toggle.loading; loops: Animation.Infinite; from: 0; to: 360; duration: 1000 }
                }
                onToggled: {
                    if (root.disconnecting || !root.controller) return;
                    root.controller.toggle(!root.controller.canDisconnect);
                }

                // Until the first connection ever, two rings grow from the switch while idle; they
                // stand still while a connect runs and go at the first connection.
                PulseRing { delay: 0; visible: toggle.rings; animate: toggle.pulsing }
                PulseRing { delay: 800; visible: toggle.rings; animate: toggle.pulsing }
            }
        }
    }
}
