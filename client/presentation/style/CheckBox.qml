import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// The theme's checkbox: lime when checked, a 1.5 px outline in the secondary text colour when not.
T.CheckBox {
    id: control
    readonly property var states: ({ disabled: !enabled, selected: checkState !== Qt.Unchecked, pressed: down, hovered: hovered })

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 6
    spacing: 10
    font.family: Brand.theme.fontFamily
    font.pixelSize: 15

    indicator: Rectangle {
        implicitWidth: 22
        implicitHeight: 22
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: 6
        color: Brand.theme.checkboxFill(Brand.theme.dark, control.states)
        border.width: control.checkState === Qt.Unchecked ? 1.5 : 0
        border.color: Brand.theme.text2
        AppIcon {
            anchors.centerIn: parent
            visible: control.checkState === Qt.Checked
            source: "assets/icons/check_plain.svg"
            size: 16
            color: Brand.theme.onPrimary
        }
        Rectangle {
            anchors.centerIn: parent
            visible: control.checkState === Qt.PartiallyChecked
            width: 10
            height: 2
            color: Brand.theme.onPrimary
        }
    }
    contentItem: Text {
        textFormat: Text.PlainText
        leftPadding: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: control.enabled ? Brand.theme.bodyText : Brand.theme.text3
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
