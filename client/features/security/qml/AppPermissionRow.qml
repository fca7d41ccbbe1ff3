import QtQuick
import BrelmX.Ui

// One permission: a warning mark when it is dangerous, a check mark otherwise.
Row {
    id: root
    property string text: ""
    property bool dangerous: false
    spacing: 8
    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: TintedIcon.path(root.dangerous ? "warning_triangle" : "check_circle"); size: 16; color: root.dangerous ? Brand.pinkInk : Brand.navActive }
    AppText { anchors.verticalCenter: parent.verticalCenter; text: root.text; color: Brand.muted; font.pixelSize: TextSize.small }
}
