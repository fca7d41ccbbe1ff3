import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// One tab: its label 14 px in lime and weight 600 when selected, in the secondary text colour
// and weight 500 otherwise.
T.TabButton {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 12
    spacing: 6
    icon.width: 20
    icon.height: 20
    icon.color: !enabled ? Brand.theme.text3 : checked ? Brand.theme.tabIndicator : Brand.theme.tabUnselected
    font.family: Brand.theme.fontFamily
    font.pixelSize: 14
    font.weight: Brand.weight(checked ? 600 : 500)

    contentItem: PlainIconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        icon: control.icon
        text: control.text
        font: control.font
        color: control.icon.color
    }
    background: Item { implicitHeight: 44 }
}
