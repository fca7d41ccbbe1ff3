import QtQuick
import BrelmX.Ui
import Qt5Compat.GraphicalEffects

// The brand button: primary, secondary or destructive, with hover and press colours, a
// loading state that shows only a spinner and ignores presses, and a compact size.
Item {
    id: root
    property string label: ""
    property string variant: "primary"
    property string iconAsset: ""
    property bool loading: false
    property bool fullWidth: true
    property real radius: 14
    property bool compact: false
    readonly property bool active: enabled && !loading
    property bool hovered: false
    property bool pressed: false
    signal clicked()

    readonly property real iconSize: compact ? 15 : 20
    readonly property real padH: compact ? 14 : 24
    readonly property real padV: compact ? 6 : 15
    readonly property color foreground: !active ? Brand.text3
        : variant === "destructive" ? Brand.onDanger
        : variant === "secondary" ? Brand.text : Brand.onLime
    readonly property color fill: variant === "secondary" ? Brand.glassFill
        : !active ? Brand.surface2
        : variant === "destructive" ? (pressed ? Brand.darken(Brand.danger, 0.12) : hovered ? Brand.darken(Brand.danger, 0.06) : Brand.danger)
        : (pressed ? Brand.limePressed : hovered ? Brand.limeHover : Brand.lime)
    readonly property real tintOpacity: variant === "secondary" && active ? (pressed ? 0.1 : hovered ? 0.05 : 0) : 0

    implicitHeight: Math.max(compact ? 30 : 44, content.implicitHeight + 2 * padV)
    implicitWidth: content.implicitWidth + 2 * padH

    RectangularGlow {
        visible: root.active && root.variant !== "secondary"
        anchors.fill: parent
        anchors.topMargin: root.compact ? 3 : 6
        anchors.bottomMargin: -(root.compact ? 3 : 6)
        glowRadius: root.compact ? 5 : 8
        color: Brand.withOpacity(root.fill, 0.3)
        cornerRadius: root.radius + glowRadius
    }
    Rectangle {
        id: box
        anchors.fill: parent
        radius: root.radius
        color: root.fill
        border.width: root.variant === "secondary" ? 1 : 0
        border.color: Brand.glassBorder
        Behavior on color { ColorAnimation { duration: 120 } }
    }
    Rectangle {
        objectName: root.objectName + "Tint"
        anchors.fill: parent
        radius: root.radius
        color: Brand.withOpacity(Brand.text, root.tintOpacity)
    }
    Item {
        id: content
        anchors.centerIn: parent
        implicitWidth: root.loading ? root.iconSize : row.implicitWidth
        implicitHeight: root.loading ? root.iconSize : row.implicitHeight
        width: Math.min(implicitWidth, root.width - 2 * root.padH)
        height: implicitHeight
        GlassSpinner {
            objectName: root.objectName + "Spinner"
            visible: root.loading
            anchors.centerIn: parent
            width: root.iconSize
            height: root.iconSize
            color: root.foreground
            stroke: 2.4
        }
        Row {
            id: row
            visible: !root.loading
            anchors.centerIn: parent
            spacing: root.compact ? 5 : 8
            AppIcon {
                visible: root.iconAsset.length > 0
                source: root.iconAsset
                size: root.iconSize
                color: root.foreground
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                textFormat: Text.PlainText
                text: root.label
                color: root.foreground
                elide: Text.ElideRight
                font.family: Brand.fontSans
                font.pixelSize: root.compact ? 13.5 : 16
                font.weight: Brand.weight(root.compact ? 600 : 700)
                font.letterSpacing: Brand.trackText(text, -0.2)
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    HoverHandler {
        cursorShape: root.active ? Qt.PointingHandCursor : Qt.ArrowCursor
        onHoveredChanged: root.hovered = hovered
    }
    TapHandler {
        enabled: root.active
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onPressedChanged: root.pressed = pressed
        onCanceled: root.pressed = false
        onTapped: { root.pressed = false; root.clicked(); }
    }
}
