import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// A menu row in the text colour; the check mark and the submenu arrow in lime.
T.MenuItem {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 10
    horizontalPadding: 14
    spacing: 10
    icon.width: 20
    icon.height: 20
    icon.color: enabled ? Brand.theme.bodyText : Brand.theme.text3
    font.family: Brand.theme.fontFamily
    font.pixelSize: 15

    contentItem: PlainIconLabel {
        readonly property real arrowPadding: control.subMenu && control.arrow ? control.arrow.width + control.spacing : 0
        readonly property real indicatorPadding: control.checkable && control.indicator ? control.indicator.width + control.spacing : 0
        leftPadding: !control.mirrored ? indicatorPadding : arrowPadding
        rightPadding: control.mirrored ? indicatorPadding : arrowPadding
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        alignment: Qt.AlignLeft
        icon: control.icon
        text: control.text
        font: control.font
        color: control.icon.color
    }
    indicator: AppIcon {
        x: control.mirrored ? control.width - width - control.rightPadding : control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        visible: control.checked
        size: 18
        source: "assets/icons/check_plain.svg"
        color: Brand.theme.tabIndicator
    }
    arrow: AppIcon {
        x: control.mirrored ? control.leftPadding : control.width - width - control.rightPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        visible: control.subMenu
        size: 16
        source: "assets/icons/chevron_right.svg"
        color: Brand.theme.text2
    }
    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 40
        radius: 10
        color: Brand.theme.outlinedOverlay(Brand.theme.dark, { pressed: control.down, hovered: control.highlighted })
    }
}
