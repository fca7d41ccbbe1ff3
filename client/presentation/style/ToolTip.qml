import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// The kit's glass tooltip: the text in the primary text colour on a small glass panel. It never
// grows past the window: a long text wraps and is cut short with an ellipsis after a few lines.
T.ToolTip {
    id: control
    // Plain unless a caller repeats its own styled catalogue text.
    property int textFormat: Text.PlainText
    readonly property real widestWidth: Math.min(480, (parent ? parent.Window.width : 480) - 2 * margins)

    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - 4
    implicitWidth: Math.min(widestWidth, Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                                  implicitContentWidth + leftPadding + rightPadding))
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
        textFormat: control.textFormat
        text: control.text
        font: control.font
        color: Brand.text
        wrapMode: Text.Wrap
        maximumLineCount: 6
        elide: Text.ElideRight
    }
    background: PopupGlass { radius: 10 }
}
