import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// The theme's linear progress: lime on the raised track; a sweeping bar while indeterminate.
T.ProgressBar {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    contentItem: Item {
        implicitWidth: 200
        implicitHeight: 4
        clip: true
        Rectangle {
            width: control.indeterminate ? parent.width / 3 : control.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: Brand.theme.progress
            XAnimator on x {
                running: control.indeterminate && control.visible
                loops: Animation.Infinite
                // The bar's width while indeterminate: a third of the track.
                from: control.contentItem ? -control.contentItem.width / 3 : 0
                to: control.availableWidth
                duration: 1200
            }
        }
    }
    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 4
        y: (control.height - height) / 2
        height: 4
        radius: 2
        color: Brand.theme.progressTrack
    }
}
