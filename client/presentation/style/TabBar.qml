import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// The theme's tab bar: no divider, no background of its own; the tabs carry the lime indicator.
T.TabBar {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    spacing: 0
    font.family: Brand.theme.fontFamily

    contentItem: ListView {
        model: control.contentModel
        currentIndex: control.currentIndex
        spacing: control.spacing
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.AutoFlickIfNeeded
        snapMode: ListView.SnapToItem
        highlightMoveDuration: 200
        highlightRangeMode: ListView.ApplyRange
        preferredHighlightBegin: 40
        preferredHighlightEnd: width - 40
        highlight: Item {
            z: 2
            Rectangle {
                objectName: "tabIndicator"
                width: parent.width
                height: 2
                anchors.bottom: parent.bottom
                radius: 1
                color: Brand.theme.tabIndicator
            }
        }
    }
    background: Item {}
}
