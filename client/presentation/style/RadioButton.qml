import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// The theme's radio button: a ring in the secondary text colour, lime with its dot when chosen.
T.RadioButton {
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
        implicitWidth: 22
        implicitHeight: 22
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: Brand.theme.radioFill(Brand.theme.dark, control.states)
        Rectangle {
            anchors.centerIn: parent
            visible: control.checked
            width: 10
            height: 10
            radius: 5
            color: parent.border.color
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
