import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// The kit's glass tooltip: the text in the primary text colour on a small glass panel.
T.ToolTip {
    id: control

    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - 4
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    margins: 8
    horizontalPadding: 12
    verticalPadding: 8
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent
    font.family: Brand.theme.fontFamily
    font.pixelSize: 13

    contentItem: Text {
        objectName: "toolTipText"
        textFormat: Text.PlainText
        text: control.text
        font: control.font
        color: Brand.text
        wrapMode: Text.Wrap
    }
    background: PopupGlass { radius: 10 }
}
