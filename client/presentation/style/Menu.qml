import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// A menu on the style's glass panel.
T.Menu {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    margins: 0
    padding: 6
    overlap: 1
    font.family: Brand.theme.fontFamily

    delegate: MenuItem {}
    contentItem: ListView {
        implicitHeight: contentHeight
        model: control.contentModel
        interactive: Window.window ? contentHeight + control.topPadding + control.bottomPadding > Window.window.height : false
        clip: true
        currentIndex: control.currentIndex
        ScrollIndicator.vertical: ScrollIndicator {}
    }
    background: PopupGlass {
        implicitWidth: 200
        implicitHeight: 44
        radius: 14
    }
    T.Overlay.modal: Scrim {}
    T.Overlay.modeless: Scrim { opacity: 0.5 }
}
