import QtQuick
import BrelmX.Ui

// One choice of a picker sheet: the selection circle, an optional icon, the title (which may
// wrap) and an optional subtitle.
Item {
    id: root
    property string title: ""
    property string subtitle: ""
    property string icon: ""
    property bool selected: false
    property bool themeDark: Brand.dark
    signal tapped()
    width: parent ? parent.width : 320
    height: column.implicitHeight + 28
    readonly property color primary: themeDark ? "white" : Brand.text
    readonly property color titleColor: selected ? primary
                                                 : (themeDark ? Brand.softTextOnDark : Brand.withOpacity(primary, 150 / 255))
    readonly property color secondary: themeDark ? Brand.labelOnDark : Brand.text2

    Rectangle {
        id: circle
        objectName: root.objectName + "Mark"
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        width: 24; height: 24
        radius: 12
        border.width: 2
        border.color: root.selected ? Brand.withOpacity(Brand.lime, 0.45)
                                    : (root.themeDark ? Brand.optionEdgeOnDark : Brand.optionEdgeOnLight)
        color: root.selected ? Brand.withOpacity(Brand.lime, 0.15) : "transparent"
        AppIcon { anchors.centerIn: parent; size: 16; visible: root.selected; source: "assets/icons/check.svg"; color: Brand.lime }
    }
    Column {
        id: column
        anchors.left: circle.right
        anchors.leftMargin: 14
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Row {
            width: parent.width
            spacing: 10
            AppIcon { id: leading; visible: root.icon.length > 0; size: 22; source: root.icon; color: root.titleColor }
            AppText {
                objectName: root.objectName + "Title"
                width: parent.width - (leading.visible ? 32 : 0)
                text: root.title
                color: root.titleColor
                font.pixelSize: TextSize.bodyLarge
                font.weight: Font.Medium
                maximumLineCount: 3
            }
        }
        AppText { visible: root.subtitle.length > 0; width: parent.width; text: root.subtitle; color: root.secondary; font.pixelSize: TextSize.footnote; maximumLineCount: 3 }
    }
    MouseArea { anchors.fill: parent; onClicked: root.tapped() }
}
