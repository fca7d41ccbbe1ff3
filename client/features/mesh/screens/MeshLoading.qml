import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// A tab while its list loads: the spinner, and "Loading..." under it when asked.
Column {
    property bool withText: false
    spacing: 12
    GlassSpinner { anchors.horizontalCenter: parent.horizontalCenter; width: 32; height: 32; color: Brand.brandPink }
    AppText { anchors.horizontalCenter: parent.horizontalCenter; visible: parent.withText; text: L10n.loading; color: Brand.muted; font.pixelSize: TextSize.body }
}
