import QtQuick
import BrelmX.Ui

// A navigation row of the settings cards: the icon box, two single lines and the arrow that
// points toward the end of the reading direction.
Item {
    id: root
    property string icon: ""
    property string title: ""
    property string subtitle: ""
    signal tapped()
    width: parent ? parent.width : 320
    height: 68
    readonly property color primary: Brand.dark ? "white" : Brand.text
    readonly property color secondary: Brand.dark ? Brand.captionOnDark : Brand.text2

    SettingIconBox { id: box; objectName: root.objectName + "Icon"; anchors.left: parent.left; anchors.leftMargin: 16; anchors.verticalCenter: parent.verticalCenter; icon: root.icon }
    Column {
        anchors.left: box.right
        anchors.leftMargin: 14
        anchors.right: arrow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        AppText { objectName: root.objectName + "Title"; width: parent.width; text: root.title; color: root.primary; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Medium; elide: Text.ElideRight; maximumLineCount: 1 }
        AppText { objectName: root.objectName + "Subtitle"; width: parent.width; text: root.subtitle; color: root.secondary; font.pixelSize: TextSize.footnote; elide: Text.ElideRight; maximumLineCount: 1 }
    }
    // AppIcon turns the arrow in a right-to-left layout, and the mirrored anchors put it at the left.
    AppIcon {
        id: arrow
        objectName: root.objectName + "Arrow"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        size: 22
        source: "assets/icons/arrow_right.svg"
        color: Brand.withOpacity(root.primary, 80 / 255)
    }
    MouseArea { anchors.fill: parent; onClicked: root.tapped() }
}
