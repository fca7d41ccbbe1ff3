import QtQuick
import BrelmX.Ui

// A modal bottom sheet over the window: a scrim that dismisses it on a tap, a frosted frame
// with 21 px top corners, and either a height fitted to its content (up to 85 %) or a
// draggable height between minFraction and maxFraction of the window.
Item {
    id: root
    objectName: "glassSheet"
    anchors.fill: parent
    z: 100
    default property alias content: body.data
    property bool dismissible: true
    property bool draggable: false
    property bool fitContent: true
    property real fraction: 0.7
    property real minFraction: 0.5
    property real maxFraction: 0.9
    property Item backdrop: null
    property bool themeDark: Brand.dark
    signal closed(var result)
    property bool closing: false
    readonly property real sheetHeight: frame.height
    readonly property color textColor: themeDark ? "white" : "#0B0B0E"

    function close(result) {
        if (closing) return;
        closing = true;
        closed(result);
        destroy();
    }

    Rectangle {
        objectName: "glassSheetScrim"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.45)
        TapHandler { onTapped: if (root.dismissible) root.close(undefined) }
    }

    Item {
        id: frame
        objectName: "glassSheetFrame"
        width: parent.width
        height: root.fitContent ? Math.min(body.childrenRect.height, parent.height * 0.85)
                                : parent.height * root.fraction
        anchors.bottom: parent.bottom
        clip: true

        GlassBlur { anchors.fill: parent; anchors.bottomMargin: -21; backdrop: root.backdrop; radius: 21 }
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -21
            radius: 21
            color: root.fitContent ? Brand.glassFill : GlassTheme.glassColor(root.themeDark)
            border.width: 1
            border.color: root.fitContent ? Brand.glassBorder : GlassTheme.glassBorderColor(root.themeDark)
        }
        Rectangle {
            // The frosted fill is translucent: an opaque base keeps text readable over busy screens.
            anchors.fill: parent
            anchors.bottomMargin: -21
            radius: 21
            z: -1
            color: root.themeDark ? "#131316" : "white"
        }
        TapHandler {}  // taps on the sheet do not reach the scrim
        Item {
            id: body
            anchors.fill: parent
        }
        DragHandler {
            id: drag
            enabled: root.draggable || root.dismissible
            target: null
            xAxis.enabled: false
            property real startFraction: 0
            property real startHeight: 0
            onActiveChanged: {
                if (active) {
                    startFraction = root.fraction;
                    startHeight = frame.height;
                    return;
                }
                if (root.draggable && root.fraction < root.minFraction) root.close(undefined);
                else if (!root.draggable && root.dismissible && translation.y > startHeight / 3) root.close(undefined);
                else root.fraction = Math.max(root.minFraction, root.fraction);
            }
            onTranslationChanged: {
                if (!active || !root.draggable) return;
                root.fraction = Math.min(root.maxFraction, startFraction - translation.y / root.height);
            }
        }
    }
}
