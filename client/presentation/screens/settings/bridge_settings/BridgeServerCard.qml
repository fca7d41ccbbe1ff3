import QtQuick
import BrelmX.Ui

// One bridge of the horizontal list: flag, country, status line and the check mark; a
// selected card takes the accent tint, a thicker border and a soft glow.
Rectangle {
    id: card
    property string flag: ""
    property string country: ""
    property string status: ""
    property bool online: true
    property bool selected: false
    signal tapped()

    width: 130
    height: 160
    radius: 18
    color: selected ? Brand.withOpacity(Brand.pinkInk, 0.14) : Brand.glassFill
    border.width: selected ? 2 : 1
    border.color: selected ? Brand.pinkInk : Brand.glassBorder
    Behavior on color { ColorAnimation { duration: 200 } }
    Behavior on border.color { ColorAnimation { duration: 200 } }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -4
        z: -1
        radius: parent.radius + 4
        color: "transparent"
        border.width: 4
        border.color: Brand.withOpacity(Brand.pinkInk, 0.18)
        opacity: card.selected ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }
    Column {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 44; height: 44; radius: 12
            color: Brand.withOpacity(Brand.text, 0.06)
            Text { textFormat: Text.PlainText; anchors.centerIn: parent; text: card.flag; font.family: "Noto Color Emoji"; font.pixelSize: 24 }
        }
        AppText {
            objectName: "bridgeCardCountry"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: card.country
            color: card.selected ? Brand.pinkInk : Brand.text
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 7; height: 7; radius: 3.5; color: card.online ? Brand.navActive : Brand.danger }
            AppText { objectName: "bridgeCardStatus"; text: card.status; color: Brand.text2; font.pixelSize: 12 }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 22; height: 22; radius: 11
            border.width: 2
            border.color: card.selected ? Brand.pinkInk : Brand.withOpacity(Brand.text, 0.25)
            color: card.selected ? Brand.pinkInk : "transparent"
            AppIcon { anchors.centerIn: parent; visible: card.selected; source: "assets/icons/check_plain.svg"; size: 14; color: "white" }
        }
    }
    // A mouse area keeps the tap from the list's flick.
    MouseArea { anchors.fill: parent; onClicked: card.tapped() }
}
