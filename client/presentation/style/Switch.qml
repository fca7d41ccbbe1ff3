import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// The theme's switch: a lime track while on, a raised one with a hairline outline while off.
T.Switch {
    id: control
    readonly property var states: ({ disabled: !enabled, selected: checked, pressed: down, hovered: hovered })

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 6
    spacing: 10
    font.family: Brand.theme.fontFamily
    font.pixelSize: 15

    indicator: Rectangle {
        objectName: "switchTrack"
        implicitWidth: 52
        implicitHeight: 32
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: Brand.theme.switchTrack(Brand.theme.dark, control.states)
        border.width: 1
        border.color: Brand.theme.switchTrackOutline(Brand.theme.dark, control.states)
        Behavior on color { ColorAnimation { duration: 150 } }

        Rectangle {
            readonly property real travel: parent.width - width - 8
            x: 4 + control.visualPosition * travel
            anchors.verticalCenter: parent.verticalCenter
            width: control.checked ? 24 : 16
            height: width
            radius: width / 2
            color: Brand.theme.switchThumb(Brand.theme.dark, control.states)
            Behavior on x { enabled: !control.down; NumberAnimation { duration: 150 } }
            Behavior on width { NumberAnimation { duration: 150 } }
        }
    }
    contentItem: Text {
        textFormat: Text.PlainText
        leftPadding: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: control.enabled ? Brand.theme.bodyText : Brand.theme.text3
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
