import QtQuick
import BrelmX.Ui
import QtQuick.Controls

// One text with an optional hover tooltip (the style's glass one), shown above it after 500 ms.
Text {
    id: root
    property bool tooltip: true
    property string tooltipMessage: ""
    readonly property bool tooltipShown: tip.visible

    maximumLineCount: 1
    // The leading edge, which a right-to-left layout mirrors, whatever the text's own direction.
    horizontalAlignment: Text.AlignLeft
    elide: Text.ElideRight
    wrapMode: maximumLineCount > 1 ? Text.WordWrap : Text.NoWrap
    color: Brand.text
    font.family: Brand.fontSans

    HoverHandler { id: hover; enabled: root.tooltip }

    ToolTip {
        id: tip
        objectName: root.objectName + "Tooltip"
        visible: root.tooltip && hover.hovered
        delay: 500
        y: -height - 4
        text: root.tooltipMessage.length > 0 ? root.tooltipMessage : root.text
    }
}
