import QtQuick
import BrelmX.Ui

// A label in the ink of a level's or status's colour role, on a faint fill of that role.
GlassPill {
    property string role: ""
    size: "small"
    tight: true
    tint: Brand.tone(Brand.dark, role, Brand.subtle)
    fillColor: Brand.withOpacity(Brand.toneFill(Brand.dark, role, Brand.subtle), 0.2)
    outlineOpacity: 0
    font.weight: Font.Bold
}
