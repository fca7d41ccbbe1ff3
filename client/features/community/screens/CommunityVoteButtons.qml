pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui

// Up, the count in a pill tinted by its sign, and down; always pressable.
Row {
    id: root
    property string votes: "0"
    property string tone: "zero"
    property bool up: false
    property bool down: false
    signal voted(bool up)
    readonly property color toneColor: tone === "positive" ? Brand.navActive : tone === "negative" ? Brand.danger : Brand.text2
    spacing: 4
    Item {
        objectName: "voteUp"
        width: 32; height: 32
        AppIcon { anchors.centerIn: parent; size: 18; source: root.up ? "assets/icons/thumb_up_filled.svg" : "assets/icons/thumb_up.svg"; color: root.up ? Brand.pinkInk : Brand.text2 }
        InkWell { anchors.fill: parent; radius: 16; onTapped: root.voted(true) }
    }
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        height: 24
        width: Math.max(30, countText.implicitWidth + 14)
        radius: 12
        color: Brand.withOpacity(root.toneColor, 0.16)
        AppText { id: countText; objectName: "voteCount"; anchors.centerIn: parent; text: root.votes; color: root.toneColor; font.pixelSize: TextSize.footnote; font.weight: Font.Bold }
    }
    Item {
        objectName: "voteDown"
        width: 32; height: 32
        AppIcon { anchors.centerIn: parent; size: 18; source: root.down ? "assets/icons/thumb_down_filled.svg" : "assets/icons/thumb_down.svg"; color: root.down ? Brand.danger : Brand.text2 }
        InkWell { anchors.fill: parent; radius: 16; onTapped: root.voted(false) }
    }
}
