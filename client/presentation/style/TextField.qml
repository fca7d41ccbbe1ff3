import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import BrelmX.Ui

// The theme's input: filled, a 1 px outline with corner radius 12 that becomes 2 px in the
// focus colour while focused, and 2 px in the error colour while `InputState.error` is set.
T.TextField {
    id: control

    implicitWidth: implicitBackgroundWidth + leftInset + rightInset
                   || Math.max(contentWidth, placeholder.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding,
                             placeholder.implicitHeight + topPadding + bottomPadding)
    padding: 16
    color: enabled ? Brand.theme.bodyText : Brand.theme.text3
    selectionColor: Brand.theme.chipSelected
    selectedTextColor: Brand.theme.bodyText
    placeholderTextColor: Brand.theme.inputHint
    verticalAlignment: TextInput.AlignVCenter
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
