import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// A plain popup on the style's glass panel, over the theme's modal scrim.
T.Popup {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 16

    background: PopupGlass { radius: 14 }
    T.Overlay.modal: Scrim {}
    T.Overlay.modeless: Scrim { opacity: 0.5 }
}
