import QtQuick
import BrelmX.Ui

// A small spinner and its text, centred, while a list loads.
Item {
    id: line
    property string text: ""
    width: parent ? parent.width : 0
    height: visible ? 48 : 0
    Row {
        anchors.centerIn: parent
        spacing: 10
        GlassSpinner { width: 16; height: 16; color: Brand.navActive; anchors.verticalCenter: parent.verticalCenter }
        AppText { text: line.text; color: Brand.muted; font.pixelSize: TextSize.footnote; anchors.verticalCenter: parent.verticalCenter }
    }
}
