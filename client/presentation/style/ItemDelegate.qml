import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// A list row: the text colour, the active pill behind a highlighted row, a faint overlay
// under the pointer.
T.ItemDelegate {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 12
    horizontalPadding: 16
    spacing: 10
    icon.width: 20
    icon.height: 20
    icon.color: control.highlighted ? Brand.theme.tabIndicator : Brand.theme.bodyText
    font.family: Brand.theme.fontFamily
    font.pixelSize: 15

    contentItem: PlainIconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        alignment: control.display === T.AbstractButton.IconOnly || control.display === T.AbstractButton.TextUnderIcon ? Qt.AlignCenter : Qt.AlignLeft
        icon: control.icon
        text: control.text
        font: control.font
        color: control.enabled ? control.icon.color : Brand.theme.text3
    }
    background: Rectangle {
        implicitWidth: 100
        implicitHeight: 44
        radius: 10
        color: control.highlighted || control.checked ? Brand.theme.chipSelected
             : Brand.theme.outlinedOverlay(Brand.theme.dark, { pressed: control.down, hovered: control.hovered })
    }
}
