import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// A drawer in the bottom sheet's colour over the modal scrim.
T.Drawer {
    id: control

    parent: T.Overlay.overlay
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    topPadding: control.edge === Qt.BottomEdge ? 16 : 0
    bottomPadding: control.edge === Qt.TopEdge ? 16 : 0
    font.family: Brand.theme.fontFamily
    enter: Transition { SmoothedAnimation { velocity: 5 } }
    exit: Transition { SmoothedAnimation { velocity: 5 } }

    background: Rectangle {
        color: Brand.theme.bottomSheetBackground
        radius: control.edge === Qt.BottomEdge ? Brand.theme.bottomSheetRadius : 0
    }
    T.Overlay.modal: Scrim {}
    T.Overlay.modeless: Scrim { opacity: 0.5 }
}
