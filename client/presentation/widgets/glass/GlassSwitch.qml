import QtQuick
import BrelmX.Ui

// An on/off switch that shows `checked` as its owner sets it and only reports taps: the owner
// decides whether the other value holds. While on, the knob sits at the end of the reading
// direction (the left one in right to left). A locked switch dims and takes no taps; one that is
// only disabled, as what a sheet covers is, looks as it did. The knob
// is a circle `inset` inside the track; what the switch holds goes onto the track, above the knob.
// A compact switch, for dense rows, is 40 by 24 instead of 44 by 26.
Item {
    id: root
    property bool checked: false
    property bool compact: false
    property bool locked: false
    property color checkedColor: Brand.navActive
    property color uncheckedColor: Brand.surface2
    property color knobColor: "white"
    property color checkedKnobColor: knobColor
    property real inset: compact ? 2.5 : 3
    // Milliseconds of the knob's travel and the track's change of colour; 0 changes at once.
    property int knobDuration: 150
    property int colorDuration: 150
    property real lockedOpacity: 0.5
    // How far beyond its edges a tap still reaches the switch.
    property real tapMargin: 0
    readonly property alias knob: knobItem
    default property alias trackData: track.data
    signal toggled(bool checked)

    implicitWidth: compact ? 40 : 44
    implicitHeight: compact ? 24 : 26
    opacity: locked ? lockedOpacity : 1

    Rectangle {
        id: track
        anchors.fill: parent
        radius: height / 2
        color: root.checked ? root.checkedColor : root.uncheckedColor
        Behavior on color { enabled: root.colorDuration > 0; ColorAnimation { duration: root.colorDuration } }
        Rectangle {
            id: knobItem
            height: parent.height - 2 * root.inset
            width: height
            radius: height / 2
            y: root.inset
            x: root.checked !== root.LayoutMirroring.enabled ? parent.width - width - root.inset : root.inset
            color: root.checked ? root.checkedKnobColor : root.knobColor
            Behavior on x { enabled: root.knobDuration > 0; NumberAnimation { duration: root.knobDuration } }
        }
    }
    // A mouse area, unlike a tap handler, keeps the tap from the rows and sheet scrims beneath.
    MouseArea {
        anchors.fill: parent
        anchors.margins: -root.tapMargin
        enabled: !root.locked
        onClicked: root.toggled(!root.checked)
    }
}
