import QtQuick
import BrelmX.Ui

// The frame of the text inputs: the theme's fill and outline, the focus and the error outline.
Rectangle {
    property Item control
    readonly property bool failed: control && control.InputState.error
    implicitWidth: 200
    implicitHeight: 56
    radius: 12
    color: Brand.theme.inputFill
    opacity: control && control.enabled ? 1 : 0.6
    border.width: failed || (control && control.activeFocus) ? 2 : 1
    border.color: failed ? Brand.theme.inputErrorBorder
                : control && control.activeFocus ? Brand.theme.inputFocusedBorder : Brand.theme.inputBorder
}
