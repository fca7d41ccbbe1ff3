pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui

// One choice chip: the accent fill when selected, a glass outline otherwise. Drawn here, not on the
// kit's pill: as a pill it crashed Qt 6.4's software renderer on a language switch (in
// QQmlBinding::slowWrite, the community screens' test under QT_QUICK_BACKEND=software).
Rectangle {
    id: root
    property string label: ""
    property bool selected: false
    signal tapped()
    implicitWidth: chipText.implicitWidth + 28
    implicitHeight: 36
    radius: 18
    color: selected ? Brand.withOpacity(Brand.brandPink, 0.22) : Brand.glassFill
    border.width: 1
    border.color: selected ? Brand.brandPink : Brand.glassBorder
    AppText {
        id: chipText
        anchors.centerIn: parent
        text: root.label
        color: root.selected ? Brand.pinkInk : Brand.text
        font.pixelSize: 13
        font.weight: root.selected ? Font.DemiBold : Font.Normal
    }
    InkWell { anchors.fill: parent; radius: root.radius; onTapped: root.tapped() }
}
