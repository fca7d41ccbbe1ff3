import QtQuick
import BrelmX.Ui

// A small rounded label or chip: an optional dot or icon, then one line of text in its tint on a
// fill of the tint, outlined in some sizes; what it holds besides (a count) follows the text. A
// strong pill is filled deeper and bolder; a neutral one (something inactive) is drawn in faint
// shades of `neutralInk`. A tappable one answers taps with the ink ripple.
// A tight pill's line is only as tall as its letters: the taller scripts' room below them would
// lift them off the middle. A named pill names its label after it ("<name>Text"), so a test
// finds the text it shows. A pill never grows past `maximumWidth` (a chip in a flow takes the
// flow's width): its text is cut short with an ellipsis. The sizes:
//   "small"   22 high, 11 px medium text, no outline
//   "regular" 24 high, 11 px demibold text, outlined, tight
//   "large"   26 high, 12 px demibold text, a 13 px icon, outlined, tight
//   "tag"     28 high, 12 px medium text, a faint fill and outline
//   "chip"    32 high, 12 px text, for a choice among others
//   "choice"  36 high, 13 px text, for a choice among others
Rectangle {
    id: root
    property string size: "regular"
    property string text: ""
    property color tint: Brand.navActive
    property bool strong: false
    property bool neutral: false
    property color neutralInk: Brand.text
    property color textColor: neutral ? Brand.withOpacity(neutralInk, 0.4) : tint
    readonly property var look: ({
        small: { height: 22, padding: 8, spacing: 4, icon: 12, text: 11, weight: Font.Medium, fill: 0.12, outline: 0, tight: false },
        regular: { height: 24, padding: 8, spacing: 4, icon: 12, text: 11, weight: Font.DemiBold, fill: 0.14, outline: 0.35, tight: true },
        large: { height: 26, padding: 10, spacing: 6, icon: 13, text: 12, weight: Font.DemiBold, fill: 0.14, outline: 0.35, tight: true },
        tag: { height: 28, padding: 10, spacing: 4, icon: 12, text: 12, weight: Font.Medium, fill: 0.1, outline: 0.25, tight: false },
        chip: { height: 32, padding: 12, spacing: 6, icon: 12, text: 12, weight: Font.Normal, fill: 0.15, outline: 1, tight: false },
        choice: { height: 36, padding: 14, spacing: 6, icon: 12, text: 13, weight: Font.Normal, fill: 0.22, outline: 1, tight: false }
    })[size]
    property real fillOpacity: strong ? 0.2 : look.fill
    property color fillColor: neutral ? Brand.withOpacity(neutralInk, Brand.dark ? 0.06 : 0.05)
                                      : Brand.withOpacity(tint, fillOpacity)
    // The outline's opacity of the tint; 0 draws none.
    property real outlineOpacity: look.outline
    property color outlineColor: neutral ? Brand.withOpacity(neutralInk, 0.1) : Brand.withOpacity(tint, outlineOpacity)
    property bool dot: false
    property real dotSize: 7
    property string icon: ""
    property real iconSize: look.icon
    property real horizontalPadding: look.padding
    property alias spacing: content.spacing
    property alias font: label.font
    property bool tight: look.tight
    property bool tappable: false
    property real maximumWidth: Infinity
    // The dot and icon beside the text, which keep their room when the text is cut short.
    readonly property real besideLabel: (dot ? dotSize + content.spacing : 0) + (icon.length > 0 ? iconSize + content.spacing : 0)
    default property alias trailing: content.data
    signal tapped()

    implicitWidth: Math.min(maximumWidth, content.implicitWidth + 2 * horizontalPadding)
    implicitHeight: look.height
    radius: height / 2
    color: fillColor
    border.width: outlineColor.a > 0 ? 1 : 0
    border.color: outlineColor

    Row {
        id: content
        anchors.centerIn: parent
        spacing: root.look.spacing
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.dot
            width: root.dotSize; height: root.dotSize; radius: root.dotSize / 2
            color: root.tint
        }
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.icon.length > 0
            source: root.icon
            size: root.iconSize
            color: root.tint
        }
        AppText {
            id: label
            objectName: root.objectName.length > 0 ? root.objectName + "Text" : ""
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, root.maximumWidth - 2 * root.horizontalPadding - root.besideLabel))
            text: root.text
            color: root.textColor
            font.pixelSize: root.look.text
            font.weight: root.strong ? Font.Bold : root.look.weight
            lineHeight: root.tight ? 1 : brandStyle.lineHeight
        }
    }
    InkWell { anchors.fill: parent; radius: root.radius; visible: root.tappable; onTapped: root.tapped() }
}
