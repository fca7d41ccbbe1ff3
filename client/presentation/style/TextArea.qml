import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import BrelmX.Ui

// A multi-line input in the text field's look.
T.TextArea {
    id: control
    textFormat: TextEdit.PlainText

    implicitWidth: Math.max(contentWidth + leftPadding + rightPadding,
                            implicitBackgroundWidth + leftInset + rightInset,
                            placeholder.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(contentHeight + topPadding + bottomPadding,
                             implicitBackgroundHeight + topInset + bottomInset,
                             placeholder.implicitHeight + topPadding + bottomPadding)
    padding: 16
    color: enabled ? Brand.theme.bodyText : Brand.theme.text3
    selectionColor: Brand.theme.chipSelected
    selectedTextColor: Brand.theme.bodyText
    placeholderTextColor: Brand.theme.inputHint
    font.family: Brand.theme.fontFamily
    font.pixelSize: 16

    PlaceholderText {
        id: placeholder
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        horizontalAlignment: control.horizontalAlignment
        verticalAlignment: control.verticalAlignment
        visible: !control.length && !control.preeditText && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
        elide: Text.ElideRight
        renderType: control.renderType
    }
    background: InputFrame { control: control }
}
