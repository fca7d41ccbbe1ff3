import QtQuick
import BrelmX.Ui

// A screen's scrolling page under its see-through header and over its see-through bottom bar.
// At rest the content starts below the header and, scrolled to its end, stops above the bar;
// only in between does it pass beneath them. `topBar` and `bottomBar` are the screen's own
// bars, siblings of the scroller; `bottomInset` is the band a shell's bar keeps at the bottom.
Flickable {
    id: root
    property Item topBar: null
    property Item bottomBar: null
    property real bottomInset: 0
    // Room between a bar and the content next to it.
    property real gap: 16
    // How far the top bar reaches down into the scroller, and the bottom bar up into it.
    readonly property real topBand: topBar && topBar.visible ? Math.max(0, topBar.y + topBar.height - y) : 0
    readonly property real bottomBand: bottomBar && bottomBar.visible ? Math.max(0, y + height - bottomBar.y) : 0

    topMargin: topBand > 0 ? topBand + gap : 0
    bottomMargin: Math.max(bottomBand > 0 ? bottomBand + gap : 0, bottomInset)
    // How far the page is pulled down past its top, for a pull to refresh.
    readonly property real pulled: -(contentY + topMargin)
    contentWidth: width
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragOverBounds
    // The page opens at its top, below the header.
    Component.onCompleted: contentY = -topMargin
    onTopMarginChanged: if (!moving && contentY <= 0) contentY = -topMargin
}
