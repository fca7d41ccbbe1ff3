import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// The player's seek bar over the video: a translucent white track, the played part and the thumb
// in pink, and a thin white mark at each chapter's start. Media timelines run left to right in
// every language, so the bar is never mirrored.
T.Slider {
    id: control
    // Chapter starts, in the bar's units: a list the player maps in JavaScript.
    property var marks: []
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    from: 0
    padding: 6
    implicitWidth: 200
    implicitHeight: 26

    background: Item {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        width: control.availableWidth
        height: 4
        Rectangle { anchors.fill: parent; radius: 2; color: Brand.mediaTrack }
        Rectangle { width: control.position * parent.width; height: parent.height; radius: 2; color: Brand.brandPink }
        Repeater {
            model: control.to > 0 ? control.marks : []
            delegate: Rectangle {
                required property real modelData
                required property int index
                objectName: "tutorialChapterMark" + index
                x: Math.min(1, modelData / control.to) * parent.width - width / 2 // qmllint disable unqualified
                y: -2
                width: 2
                height: 8
                color: "white"
            }
        }
    }
    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + (control.availableHeight - height) / 2
        width: 14
        height: 14
        radius: 7
        color: Brand.brandPink
        border.width: 2
        border.color: "white"
    }
}
