pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Security

// One detected app: its kind and risk, its first three threats, and Details and Remove.
GlassCard {
    id: root
    required property spywareThreat entry
    signal details()
    signal remove()
    padding: 14
    borderColor: Brand.withOpacity(Brand.dangerFill, 0.3)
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
                color: Brand.withOpacity(Brand.dangerFill, 0.2)
                AppIcon { anchors.centerIn: parent; source: TintedIcon.path("user_check"); size: 20; color: Brand.danger }
            }
            Column {
                anchors.left: tile.right
                anchors.leftMargin: 12
                anchors.right: risk.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                AppText { width: parent.width; text: root.entry.name; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold; elide: Text.ElideRight }
                AppText { width: parent.width; text: root.entry.kind; color: Brand.danger; font.pixelSize: TextSize.small }
            }
            GlassPill { id: risk; size: "small"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: root.entry.risk; tint: Brand.danger; strong: true }
        }
        Flow {
            width: parent.width
            spacing: 6
            visible: root.entry.threats.length > 0
            Repeater {
                model: root.entry.threats
                delegate: GlassPill { size: "small"; tint: Brand.muted; required property string modelData; text: modelData }
            }
        }
        Row {
            id: buttons
            width: parent.width
            spacing: 10
            SecurityButton { width: (parent.width - 10) / 2; height: 42; outlined: true; fill: Brand.ink; icon: "info_circle"; label: L10n.details; onClicked: root.details() }
            SecurityButton { objectName: "spywareRemove"; width: (parent.width - 10) / 2; height: 42; fill: Brand.dangerFill; content: "white"; icon: "trash"; label: L10n.remove; onClicked: root.remove() }
        }
    }
}
