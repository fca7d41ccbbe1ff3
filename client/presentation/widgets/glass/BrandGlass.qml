import QtQuick
import BrelmX.Ui

// A brand panel: the glass card's construction in the brand colours, without tap or margin.
GlassCard {
    padding: 16
    radius: 20
    fillColor: Brand.glassFill
    borderColor: Brand.glassBorder
    borderWidth: 1
}
