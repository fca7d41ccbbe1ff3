import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl

// A control's icon and text laid out as IconLabel lays them out, the text drawn plain: IconLabel's own
// label detects markup, and a control's text is as often the backend's as ours.
Item {
    id: root
    property var icon
    property string text
    property font font
    property color color
    property int display: T.AbstractButton.TextBesideIcon
    property bool mirrored: false
    property real spacing: 0
    property int alignment: Qt.AlignCenter
    property real leftPadding: 0
    property real rightPadding: 0

    readonly property bool showsIcon: display !== T.AbstractButton.TextOnly && !!icon
                                      && (icon.name !== "" || icon.source.toString() !== "")
    readonly property bool showsText: display !== T.AbstractButton.IconOnly && text !== ""
    readonly property bool stacked: display === T.AbstractButton.TextUnderIcon
    readonly property real gap: showsIcon && showsText ? spacing : 0
    readonly property real iconWidth: showsIcon ? image.width : 0
    readonly property real iconHeight: showsIcon ? image.height : 0
    readonly property real textWidth: showsText ? label.implicitWidth : 0
    readonly property real textHeight: showsText ? label.implicitHeight : 0
    readonly property real available: Math.max(0, width - leftPadding - rightPadding)
    readonly property real blockWidth: Math.min(available, stacked ? Math.max(iconWidth, textWidth) : iconWidth + gap + textWidth)
    readonly property int horizontal: {
        const h = alignment & Qt.AlignHorizontal_Mask;
        if (!mirrored || h === Qt.AlignHCenter || h === 0) return h === 0 ? Qt.AlignHCenter : h;
        return h === Qt.AlignLeft ? Qt.AlignRight : Qt.AlignLeft;
    }
    readonly property real blockX: horizontal === Qt.AlignLeft ? leftPadding
                                 : horizontal === Qt.AlignRight ? width - rightPadding - blockWidth
                                 : leftPadding + (available - blockWidth) / 2

    implicitWidth: leftPadding + rightPadding + (stacked ? Math.max(iconWidth, textWidth) : iconWidth + gap + textWidth)
    implicitHeight: stacked ? iconHeight + gap + textHeight : Math.max(iconHeight, textHeight)

    IconImage {
        id: image
        visible: root.showsIcon
        name: root.icon ? root.icon.name : ""
        source: root.icon ? root.icon.source : ""
        sourceSize: root.icon ? Qt.size(root.icon.width, root.icon.height) : Qt.size(0, 0)
        color: root.icon ? root.icon.color : "transparent"
        x: root.stacked ? root.blockX + (root.blockWidth - width) / 2
                        : root.mirrored ? root.blockX + root.blockWidth - width : root.blockX
        y: root.stacked ? (root.height - root.implicitHeight) / 2 : (root.height - height) / 2
    }
    Text {
        id: label
        visible: root.showsText
        text: root.text
        font: root.font
        color: root.color
        textFormat: Text.PlainText
        elide: Text.ElideRight
        width: Math.min(implicitWidth, root.stacked ? root.blockWidth : root.blockWidth - root.iconWidth - root.gap)
        x: root.stacked ? root.blockX + (root.blockWidth - width) / 2
                        : root.mirrored ? root.blockX : root.blockX + root.iconWidth + root.gap
        y: root.stacked ? (root.height - root.implicitHeight) / 2 + root.iconHeight + root.gap : (root.height - height) / 2
    }
}
