import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// The theme's circular progress: the kit's spinner in lime on a transparent track.
T.BusyIndicator {
    id: control

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 6

    contentItem: GlassSpinner {
        implicitWidth: 40
        implicitHeight: 40
        visible: control.running
        color: Brand.theme.progress
        stroke: 3
    }
}
