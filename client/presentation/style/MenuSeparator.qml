import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// A divider line between menu rows.
T.MenuSeparator {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    verticalPadding: 4
    horizontalPadding: 10

    contentItem: Rectangle {
        implicitWidth: 180
        implicitHeight: 1
        color: Brand.theme.divider
    }
}
