import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// The theme's slider: a lime active track and thumb, the raised inactive track, a soft lime
// halo while pressed and the value bubble above the thumb.
T.Slider {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitHandleWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitHandleHeight + topPadding + bottomPadding)
    padding: 8

    handle: Rectangle {
        x: control.leftPadding + (control.horizontal ? control.visualPosition * (control.availableWidth - width) : (control.availableWidth - width) / 2)
        y: control.topPadding + (control.horizontal ? (control.availableHeight - height) / 2 : control.visualPosition * (control.availableHeight - height))
        implicitWidth: 20
        implicitHeight: 20
        radius: 10
        color: control.enabled ? Brand.theme.sliderActive : Brand.theme.text3
        Rectangle {
            anchors.centerIn: parent
            visible: control.pressed
            width: 40
            height: 40
            radius: 20
            z: -1
            color: Brand.theme.sliderOverlay
        }
        // The bubble sizes itself from its text's padding, so nothing inside the handle needs an id.
        Text {
            textFormat: Text.PlainText
            visible: control.pressed
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.top
            anchors.bottomMargin: 12
            leftPadding: 8
            rightPadding: 8
            topPadding: 4
            bottomPadding: 4
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: Math.round(control.value * 100) / 100
            color: Brand.theme.bodyText
            font.family: Brand.theme.fontFamily
            font.pixelSize: 13
            font.weight: Brand.weight(600)
            Rectangle {
                objectName: "sliderValueIndicator"
                anchors.fill: parent
                z: -1
                radius: 8
                color: Brand.theme.sliderValueIndicator
                border.width: 1
                border.color: Brand.theme.divider
            }
        }
    }
    background: Rectangle {
        x: control.leftPadding + (control.horizontal ? 0 : (control.availableWidth - width) / 2)
        y: control.topPadding + (control.horizontal ? (control.availableHeight - height) / 2 : 0)
        implicitWidth: control.horizontal ? 200 : 4
        implicitHeight: control.horizontal ? 4 : 200
        width: control.horizontal ? control.availableWidth : implicitWidth
        height: control.horizontal ? implicitHeight : control.availableHeight
        radius: 2
        color: Brand.theme.sliderInactive
        scale: control.horizontal && control.mirrored ? -1 : 1
        Rectangle {
            objectName: "sliderActiveTrack"
            y: control.horizontal ? 0 : control.visualPosition * parent.height
            width: control.horizontal ? control.position * parent.width : parent.width
            height: control.horizontal ? parent.height : control.position * parent.height
            radius: 2
            color: control.enabled ? Brand.theme.sliderActive : Brand.theme.text3
        }
    }
}
