import QtQml
import QtQuick
import BrelmX.Ui
import Qt5Compat.GraphicalEffects

// The window's snackbar host: one frosted bar at a time, floating 16 px above the bottom
// inset. Showing a new bar sends the current one out.
Item {
    id: root
    anchors.fill: parent
    property real bottomInset: 0
    property bool themeDark: Brand.dark
    property Item backdrop: null
    readonly property int visibleCount: {
        let n = 0;
        for (let i = 0; i < children.length; ++i) if (children[i].objectName === "glassSnackBar" && children[i].showing) ++n;
        return n;
    }
    signal haptic(string kind)

    function baseColor(type) {
        return type === "success" ? Brand.lime : type === "error" ? Brand.dangerFill : Brand.brandPink;
    }
    function accentColor(type) {
        return type === "success" ? Brand.navActive : type === "error" ? Brand.danger : Brand.pinkInk;
    }
    function iconFor(type) {
        return type === "success" ? "assets/icons/check_circle.svg" : type === "error" ? "assets/icons/close_circle.svg"
             : type === "warning" ? "assets/icons/warning_triangle.svg" : "assets/icons/info_circle.svg";
    }
    function hapticFor(type) {
        return type === "success" ? "light" : type === "error" ? "heavy" : type === "warning" ? "medium" : "selection";
    }

    function showGlassSnackBar(message, type, options) {
        const o = options || {};
        if (o.hapticFeedback !== false) root.haptic(hapticFor(type));
        for (let i = 0; i < children.length; ++i) if (children[i].objectName === "glassSnackBar") children[i].hide();
        return bar.createObject(root, {
            host: root, message: message, type: type, actionLabel: o.actionLabel || "",
            actionHandler: o.onAction || null, duration: o.duration || 3000
        });
    }
    function showSuccessSnackBar(message) { return showGlassSnackBar(message, "success", { duration: 3000 }); }
    function showErrorSnackBar(message) { return showGlassSnackBar(message, "error", { duration: 4000 }); }
    function showWarningSnackBar(message) { return showGlassSnackBar(message, "warning", { duration: 3000 }); }

    Component {
        id: bar
        Item {
            id: snack
            objectName: "glassSnackBar"
            property string message
            property string type
            property string actionLabel
            property var host: null
            property var actionHandler: null
            property int duration: 3000
            property bool showing: true
            readonly property bool dark: snack.host.themeDark
            readonly property color base: snack.host.baseColor(type)
            readonly property color accent: snack.host.accentColor(type)
            readonly property bool hasChip: actionLabel.length > 0 && actionHandler !== null

            x: 16
            width: snack.host.width - 32
            height: body.implicitHeight + 28
            y: snack.host.height - snack.host.bottomInset - 16 - height
            opacity: showing ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
            onOpacityChanged: if (!showing && opacity === 0) destroy()

            function hide() { showing = false; }
            Timer { interval: snack.duration; running: snack.showing; onTriggered: snack.hide() }

            RectangularGlow {
                anchors.fill: parent
                anchors.topMargin: 4
                anchors.bottomMargin: -4
                glowRadius: 10
                color: Brand.withOpacity(snack.accent, (snack.dark ? 40 : 20) / 255)
                cornerRadius: 16 + glowRadius
            }
            RectangularGlow {
                anchors.fill: parent
                anchors.topMargin: GlassTheme.shadowOffsetY(snack.dark)
                anchors.bottomMargin: -GlassTheme.shadowOffsetY(snack.dark)
                glowRadius: GlassTheme.shadowBlur(snack.dark) / 2
                color: GlassTheme.shadowColor(snack.dark)
                cornerRadius: 16 + glowRadius
            }
            GlassBlur { anchors.fill: parent; backdrop: snack.host.backdrop; sigma: 20; radius: 16 }
            Rectangle {
                anchors.fill: parent
                radius: 16
                color: Brand.snackVeilIn(snack.dark)
                border.width: 1.5
                border.color: Brand.withOpacity(snack.base, (snack.dark ? 80 : 60) / 255)
            }
            Row {
                id: body
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 14
                anchors.bottomMargin: 14
                spacing: 12
                Rectangle {
                    width: 36; height: 36; radius: 10
                    color: Brand.withOpacity(snack.base, (snack.dark ? 40 : 25) / 255)
                    AppIcon { anchors.centerIn: parent; source: snack.host.iconFor(snack.type); size: 20; color: snack.accent }
                }
                Text {
                    objectName: "glassSnackBarMessage"
                    textFormat: Text.PlainText
                    width: body.width - 48 - (chip.visible ? chip.width + 8 : 0)
                    anchors.verticalCenter: parent.verticalCenter
                    text: snack.message
                    horizontalAlignment: Text.AlignLeft
                    color: snack.dark ? "white" : Brand.inkOnBright
                    font.family: Brand.fontSans
                    font.pixelSize: 14
                    font.weight: 500
                    wrapMode: Text.WordWrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
                Rectangle {
                    id: chip
                    objectName: "glassSnackBarAction"
                    visible: snack.hasChip
                    anchors.verticalCenter: parent.verticalCenter
                    width: chipText.implicitWidth + 24
                    height: chipText.implicitHeight + 12
                    radius: 8
                    color: Brand.withOpacity(snack.accent, (snack.dark ? 50 : 30) / 255)
                    Text {
                        id: chipText
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: snack.actionLabel
                        color: snack.accent
                        font.family: Brand.fontSans
                        font.pixelSize: 13
                        font.weight: 600
                    }
                    TapHandler {
                        onTapped: { snack.host.haptic("light"); const a = snack.actionHandler; snack.hide(); a(); }
                    }
                }
            }
            DragHandler {
                yAxis.enabled: false
                onActiveChanged: if (!active && Math.abs(snack.x - 16) > snack.width / 3) snack.hide(); else if (!active) snack.x = 16
            }
        }
    }
}
