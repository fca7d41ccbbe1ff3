import QtQuick
import BrelmX.Ui

// A status word on a faint tint of its colour role.
GlassPill {
    id: root
    // A map of "text" and "role".
    property var badge: ({})
    text: root.badge ? (root.badge.text || "") : ""
    tint: Brand.tone(Brand.dark, root.badge ? root.badge.role : "")
    fillOpacity: 0.15
    outlineOpacity: 0
}
