import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// A panel in the card colour with a divider outline.
T.Frame {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    padding: 16
    font.family: Brand.theme.fontFamily

    background: Rectangle {
        color: Brand.theme.card
        radius: Brand.theme.cardRadius
        border.width: 1
        border.color: Brand.theme.divider
    }
}
