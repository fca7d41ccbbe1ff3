import QtQuick
import BrelmX
import BrelmX.Ui
import BrelmX.L10n

// The progress card in a sheet over a page, as the home page opens it.
Rectangle {
    id: root
    width: 420
    height: 760
    color: Brand.bg
    property var model: null
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    GlassSheet {
        id: sheet
        objectName: "progressSheet"
        dismissible: false
        Item {
            width: sheet.width
            height: card.implicitHeight + 40
            SmartConnectProgress {
                id: card
                x: 16
                y: 16
                width: sheet.width - 32
                model: root.model
            }
        }
    }
}
