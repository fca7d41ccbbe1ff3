import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// The theme's filled lime button; `flat` gives the text button in the pink accent.
T.Button {
    id: control
    readonly property var states: ({ disabled: !enabled, pressed: down, hovered: hovered })

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    horizontalPadding: flat ? 16 : 32
    verticalPadding: flat ? 10 : 16
    spacing: 8
    icon.width: 20
    icon.height: 20
    icon.color: foreground
    font.family: Brand.theme.fontFamily
    font.pixelSize: 16
    font.weight: Brand.weight(600)
    readonly property color foreground: flat ? Brand.theme.textButtonForeground(Brand.theme.dark, states)
                                             : Brand.theme.elevatedForeground(Brand.theme.dark, states)

    contentItem: PlainIconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        icon: control.icon
        text: control.text
        font: control.font
        color: control.foreground
    }
    background: Rectangle {
        implicitWidth: 64
        implicitHeight: control.flat ? 44 : 48
        radius: 14
        color: control.flat ? Brand.theme.textButtonOverlay(Brand.theme.dark, control.states)
                            : Brand.theme.elevatedBackground(Brand.theme.dark, control.states)
    }
}
