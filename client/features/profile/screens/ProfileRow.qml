import QtQuick
import BrelmX.Ui

// One row of a profile card: an icon badge, a label over a value or a prompt, a hint and,
// when it opens something, a forward arrow.
Item {
    id: row
    required property var modelData
    required property int index
    readonly property var entry: modelData
    property color accent: Brand.navActive
    // A row may name its own colour and carry a small badge at its end.
    readonly property color tone: entry.destructive ? Brand.danger
                                                    : entry.colour !== undefined ? Brand.tone(Brand.dark, entry.colour) : accent
    property bool tappable: entry.action !== undefined && entry.action.length > 0
    signal tapped()
    width: parent ? parent.width : 0
    // Taller scripts (Persian, Burmese) give three lines more height than Latin ones: the row grows.
    implicitHeight: Math.max(64, lines.implicitHeight + 20)

    Rectangle {
        visible: row.index > 0
        x: 16
        width: row.width - 32
        height: 1
        color: Brand.hairline
    }
    InkWell { anchors.fill: parent; radius: 14; enabled: row.tappable; onTapped: row.tapped() }
    Rectangle {
        id: badge
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 36; height: 36; radius: 10
        color: Brand.withOpacity(row.tone, 0.14)
        AppIcon {
            anchors.centerIn: parent
            source: row.entry.icon
            size: 18
            color: row.tone
        }
    }
    Column {
        id: lines
        anchors.left: badge.right
        anchors.leftMargin: 12
        anchors.right: badgePill.visible ? badgePill.left : arrow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: row.entry.label !== undefined ? row.entry.label : row.entry.title
            color: row.entry.destructive ? Brand.danger : Brand.ink
            font.pixelSize: TextSize.body
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        AppText {
            width: parent.width
            visible: text.length > 0
            horizontalAlignment: Text.AlignLeft
            text: row.entry.value !== undefined ? row.entry.value : row.entry.subtitle
            color: row.entry.hasValue === false ? Brand.pinkInk : Brand.muted
            font.pixelSize: TextSize.footnote
            font.weight: row.entry.hasValue === false ? Font.Medium : Font.Normal
            elide: Text.ElideRight
        }
        AppText {
            width: parent.width
            visible: row.entry.hint !== undefined && row.entry.hint.length > 0
            horizontalAlignment: Text.AlignLeft
            text: row.entry.hint !== undefined ? row.entry.hint : ""
            color: Brand.muted
            font.pixelSize: TextSize.caption
            elide: Text.ElideRight
        }
    }
    GlassPill {
        id: badgePill
        anchors.right: arrow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        visible: text.length > 0
        text: row.entry.badge !== undefined ? row.entry.badge : ""
        tint: Brand.navActive
    }
    AppIcon {
        id: arrow
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        visible: row.tappable
        source: "assets/icons/arrow_right.svg"
        size: row.tappable ? 16 : 0
        color: Brand.muted
    }
}
