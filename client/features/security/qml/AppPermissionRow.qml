import QtQuick
import BrelmX.Ui

// One permission: a warning mark when it is dangerous, a check mark otherwise.
Row {
    id: root
    property string text: ""
    property bool dangerous: false
    spacing: 8
    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: SecurityPalette.icon(root.dangerous ? "warning_triangle" : "check_circle"); size: 16; color: root.dangerous ? SecurityPalette.pink : SecurityPalette.accent }
    AppText { anchors.verticalCenter: parent.verticalCenter; text: root.text; color: SecurityPalette.muted; font.pixelSize: 12 }
}
