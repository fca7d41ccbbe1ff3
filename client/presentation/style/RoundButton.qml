import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// The theme's filled lime button on a circle (or a stadium when wider than high).
T.RoundButton {
    id: control
    readonly property var states: ({ disabled: !enabled, pressed: down, hovered: hovered })

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 12
    spacing: 8
    icon.width: 20
    icon.height: 20
    icon.color: Brand.theme.elevatedForeground(Brand.theme.dark, states)
    font.family: Brand.theme.fontFamily
    font.pixelSize: 16
    font.weight: Brand.weight(600)

    contentItem: PlainIconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        icon: control.icon
        text: control.text
        font: control.font
        color: control.icon.color
    }
    background: Rectangle {
        implicitWidth: 48
        implicitHeight: 48
        radius: control.radius
        color: Brand.theme.elevatedBackground(Brand.theme.dark, control.states)
    }
}
