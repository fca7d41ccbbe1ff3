pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// One detected app: its kind and risk, its first three threats, and Details and Remove.
GlassCard {
    id: root
    required property var entry
    signal details()
    signal remove()
    padding: 14
    borderColor: Brand.withOpacity("#FF5C6C", 0.3)
    // A tap anywhere but on the buttons opens the details; a card-wide handler would also see the
    // buttons' taps and open the details beside the removal.
    MouseArea {
        objectName: "spywareCardBody"
        width: parent.width
        height: buttons.y
        onClicked: root.details()
    }
    Column {
        width: parent.width
        spacing: 12
        Item {
            width: parent.width
            height: 44
            Rectangle {
                id: tile
                anchors.left: parent.left
                width: 44; height: 44; radius: 12
                color: Brand.withOpacity("#FF5C6C", 0.2)
                AppIcon { anchors.centerIn: parent; source: SecurityPalette.icon("user_check"); size: 20; color: SecurityPalette.danger }
            }
            Column {
                anchors.left: tile.right
                anchors.leftMargin: 12
                anchors.right: risk.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                AppText { width: parent.width; text: root.entry.name; color: SecurityPalette.text; font.pixelSize: 15; font.weight: Font.Bold; elide: Text.ElideRight }
                AppText { width: parent.width; text: root.entry.kind; color: SecurityPalette.danger; font.pixelSize: 12 }
            }
            GlassPill { id: risk; size: "small"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: root.entry.risk; tint: SecurityPalette.danger; strong: true }
        }
        Flow {
            width: parent.width
            spacing: 6
            visible: root.entry.threats.length > 0
            Repeater {
                model: root.entry.threats
                delegate: GlassPill { size: "small"; tint: SecurityPalette.muted; required property string modelData; text: modelData }
            }
        }
        Row {
            id: buttons
            width: parent.width
            spacing: 10
            SecurityButton { width: (parent.width - 10) / 2; height: 42; outlined: true; fill: SecurityPalette.text; icon: "info_circle"; label: L10n.details; onClicked: root.details() }
            SecurityButton { objectName: "spywareRemove"; width: (parent.width - 10) / 2; height: 42; fill: "#FF5C6C"; content: "white"; icon: "trash"; label: L10n.remove; onClicked: root.remove() }
        }
    }
}
