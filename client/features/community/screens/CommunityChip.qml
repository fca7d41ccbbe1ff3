pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui

// One choice chip: the accent fill when selected, a glass outline otherwise.
GlassPill {
    id: root
    property string label: ""
    property bool selected: false
    size: "choice"
    text: label
    textColor: selected ? Brand.pinkInk : Brand.text
    fillColor: selected ? Brand.withOpacity(Brand.brandPink, 0.22) : Brand.glassFill
    outlineColor: selected ? Brand.brandPink : Brand.glassBorder
    font.weight: root.selected ? Font.DemiBold : Font.Normal
    tappable: true
}
