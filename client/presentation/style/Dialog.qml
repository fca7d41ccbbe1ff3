import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// The theme's dialog: the surface colour with corner radius 22, the title in the display font
// (20, bold, the text colour), the content in the secondary text colour.
T.Dialog {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding,
                            implicitHeaderWidth,
                            implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding
                             + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))
    padding: 24
    topPadding: 16
    font.family: Brand.theme.fontFamily
    font.pixelSize: 15
    palette.windowText: Brand.theme.bodyMediumText

    background: PopupGlass {
        radius: Brand.theme.dialogRadius
        baseColor: Brand.theme.dialogBackground
    }
    header: Text {
        objectName: "dialogTitle"
        textFormat: Text.PlainText
        text: control.title
        visible: control.title.length > 0
        elide: Text.ElideRight
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
        color: Brand.theme.bodyText
        font.family: Brand.theme.displayFamily
        font.pixelSize: 20
        font.weight: Brand.weight(700)
        horizontalAlignment: Text.AlignLeft
    }
    footer: DialogButtonBox {
        visible: count > 0
    }
    T.Overlay.modal: Scrim {}
    T.Overlay.modeless: Scrim { opacity: 0.5 }
}
