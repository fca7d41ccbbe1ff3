import QtQuick
import BrelmX.Ui

// One item of the profile screen's tab bar: its icon over its label, lime when selected.
Item {
    id: navTab
    required property var modelData
    required property int index
    signal chosen()
    objectName: "profileTab" + index
    width: parent ? parent.width / 4 : 0
    height: 52
    Column {
        anchors.centerIn: parent
        spacing: 3
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            source: navTab.modelData.icon
            size: 20
            color: navTab.modelData.selected ? Brand.navActive : Brand.muted
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            width: navTab.width - 4
            horizontalAlignment: Text.AlignHCenter
            text: navTab.modelData.label
            color: navTab.modelData.selected ? Brand.navActive : Brand.muted
            font.pixelSize: TextSize.caption
            font.weight: navTab.modelData.selected ? Font.Bold : Font.Normal
            elide: Text.ElideRight
        }
    }
    MouseArea { anchors.fill: parent; onClicked: navTab.chosen() }
}
