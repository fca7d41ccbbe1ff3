import QtQuick
import BrelmX.Ui

// A full-width filled button with an icon; while busy it shows a spinner and takes no taps.
Rectangle {
    id: root
    property string label: ""
    property string icon: ""
    property color fill: Brand.navActive
    property color content: Brand.contentOn(fill)
    property bool busy: false
    property bool outlined: false
    signal clicked()
    height: 50
    radius: 14
    opacity: enabled ? 1 : 0.45
    color: outlined ? "transparent" : fill
    border.color: outlined ? fill : "transparent"
    border.width: outlined ? 1.5 : 0
    Row {
        anchors.centerIn: parent
        spacing: 8
        GlassSpinner { anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18; color: root.outlined ? root.fill : root.content; visible: root.busy }
        AppIcon { anchors.verticalCenter: parent.verticalCenter; visible: !root.busy && root.icon.length > 0; source: TintedIcon.path(root.icon); size: 18; color: root.outlined ? root.fill : root.content }
        AppText { anchors.verticalCenter: parent.verticalCenter; text: root.label; color: root.outlined ? root.fill : root.content; font.pixelSize: TextSize.callout; font.weight: Font.Bold }
    }
    InkWell { anchors.fill: parent; radius: root.radius; enabled: root.enabled && !root.busy; onTapped: root.clicked() }
}
