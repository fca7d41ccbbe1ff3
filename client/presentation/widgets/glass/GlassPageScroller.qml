import QtQuick
import BrelmX.Ui

// A screen's scrolling page under its see-through header and over its see-through bottom bar.
// At rest the content starts below the header and, scrolled to its end, stops above the bar;
// only in between does it pass beneath them. `topBar` and `bottomBar` are the bars over the
// scroller, anywhere in the window (a pager's page under its screen's header); `topInset` and
// `bottomInset` are the bands a shell's header and bar keep, where the bars are not at hand.
Flickable {
    id: root
    property Item topBar: null
    property Item bottomBar: null
    property real topInset: 0
    property real bottomInset: 0
    // Room between a bar and the content next to it.
    property real gap: 16
    // How far the top bar reaches down into the scroller, and the bottom bar up into it. The
    // mapping reads no geometry a binding sees: the edges it depends on are read first.
    readonly property real topBand: {
        if (!topBar || !topBar.visible) return 0;
        topBar.y; topBar.height; root.y; root.height;
        return Math.max(0, topBar.mapToItem(root, 0, topBar.height).y);
    }
    readonly property real bottomBand: {
        if (!bottomBar || !bottomBar.visible) return 0;
        bottomBar.y; bottomBar.height; root.y; root.height;
        return Math.max(0, root.height - bottomBar.mapToItem(root, 0, 0).y);
    }

    topMargin: Math.max(topBand > 0 ? topBand + gap : 0, topInset)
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
