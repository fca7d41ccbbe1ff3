import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// A quiet button in the text colour: the outlined button's overlay without its outline.
T.ToolButton {
    id: control
    readonly property var states: ({ disabled: !enabled, pressed: down, hovered: hovered })

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 10
    spacing: 6
    icon.width: 22
    icon.height: 22
    icon.color: Brand.theme.outlinedForeground(Brand.theme.dark, states)
    font.family: Brand.theme.fontFamily
    font.pixelSize: 15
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
        implicitWidth: 44
        implicitHeight: 44
        radius: 14
        color: control.checked ? Brand.theme.chipSelected : Brand.theme.outlinedOverlay(Brand.theme.dark, control.states)
    }
}
