import QtQuick
import BrelmX.Ui

// One selectable connection mode: icon tile, title, subtitle of at most two lines, radio mark.
Rectangle {
    id: root
    property string icon: ""
    property color accent: Brand.lime
    property string title: ""
    property string subtitle: ""
    property bool selected: false
    property bool dark: Brand.dark
    property color textColor: Brand.text
    signal tapped()

    readonly property color lime: Brand.navActive
    readonly property color iconColor: selected ? lime : accent
    width: parent ? parent.width : 320
    height: Math.max(64, texts.implicitHeight + 24)
    radius: 16
    color: selected ? Brand.optionChosenFill : Brand.optionFillIn(dark)
    border.width: selected ? 1.5 : 1
    border.color: selected ? Brand.optionChosenBorder : Brand.optionBorderIn(dark)
    Behavior on color { ColorAnimation { duration: 200 } }
    Behavior on border.color { ColorAnimation { duration: 200 } }

    Rectangle {
        id: tile
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 44; height: 44
        radius: 12
        color: Brand.withOpacity(root.iconColor, 25 / 255)
        AppIcon { anchors.centerIn: parent; source: root.icon; size: 22; color: root.iconColor }
    }
    Column {
        id: texts
        anchors.left: tile.right
        anchors.leftMargin: 12
        anchors.right: radio.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            objectName: "modeRowTitle"
            textFormat: Text.PlainText
            width: parent.width
            text: root.title
            elide: Text.ElideRight
            color: root.selected ? (root.dark ? Brand.lime : Brand.pinkInk) : root.textColor
            font.family: Brand.fontSans
            font.pixelSize: 15
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignLeft
        }
        Text {
            objectName: "modeRowSubtitle"
            textFormat: Text.PlainText
            width: parent.width
            text: root.subtitle
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            lineHeight: 1.35
            color: Brand.withOpacity(root.textColor, 140 / 255)
            font.family: Brand.fontSans
            font.pixelSize: 12
            horizontalAlignment: Text.AlignLeft
        }
    }
    Rectangle {
        id: radio
        objectName: "modeRowRadio"
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 24; height: 24
        radius: 12
        border.width: 2
        color: root.selected ? Brand.lime : "transparent"
        border.color: root.selected ? Brand.lime : Brand.radioRingIn(root.dark)
        Behavior on color { ColorAnimation { duration: 200 } }
        AppIcon { anchors.centerIn: parent; visible: root.selected; source: "assets/icons/check_plain.svg"; size: 15; color: Brand.inkOnBright }
    }
    MouseArea { anchors.fill: parent; onClicked: root.tapped() }
}
