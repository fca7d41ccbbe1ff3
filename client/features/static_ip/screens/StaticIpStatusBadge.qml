import QtQuick
import BrelmX.Ui

// A status word on a faint tint of its colour role.
Rectangle {
    id: root
    // A map of "text" and "role".
    property var badge: ({})
    readonly property color tint: Brand.tone(Brand.dark, root.badge ? root.badge.role : "")
    width: badgeText.implicitWidth + 16; height: 24; radius: 12
    color: Brand.withOpacity(root.tint, 0.15)
    AppText { id: badgeText; lineHeight: 1; anchors.centerIn: parent; text: root.badge ? (root.badge.text || "") : ""; color: root.tint; font.pixelSize: TextSize.caption; font.weight: Font.DemiBold }
}
