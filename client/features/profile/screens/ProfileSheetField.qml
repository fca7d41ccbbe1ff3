import QtQuick
import QtQuick.Controls
import BrelmX.Ui
import BrelmX.L10n

// A single-line input of the edit sheets: its label above, an optional leading icon and a prefix
// before the typed text, outlined in the accent colour while focused. `text` is two-way.
Column {
    id: field
    property alias text: input.text
    property string label: ""
    property string icon: ""
    property string prefix: ""
    property string hint: ""
    property color textColor: Brand.ink
    property alias input: input
    // Where the typed text starts: after the icon and the prefix.
    readonly property real textStart: 14 + (icon.length > 0 ? 28 : 0) + (prefix.length > 0 ? prefixText.implicitWidth + 2 : 0)
    spacing: 6
    AppText {
        width: field.width
        horizontalAlignment: Text.AlignLeft
        text: field.label
        color: Brand.withOpacity(field.textColor, 0.6)
        font.pixelSize: TextSize.small
        font.weight: Font.DemiBold
    }
    Item {
        width: field.width
        height: 48
        TextField {
            id: input
            objectName: field.objectName + "Input"
            anchors.fill: parent
            // Aligned and padded by hand: the control does not follow the inherited mirroring.
            LayoutMirroring.enabled: false
            placeholderText: field.hint
            placeholderTextColor: Brand.withOpacity(field.textColor, 80 / 255)
            color: field.textColor
            leftPadding: L10n.rtl ? 14 : field.textStart
            rightPadding: L10n.rtl ? field.textStart : 14
            font.family: Brand.fontSans
            font.pixelSize: TextSize.callout
            horizontalAlignment: L10n.rtl ? TextInput.AlignRight : TextInput.AlignLeft
            verticalAlignment: TextInput.AlignVCenter
            background: Rectangle {
                radius: 14
                color: Brand.withOpacity(field.textColor, 10 / 255)
                border.width: input.activeFocus ? 2 : 1
                border.color: input.activeFocus ? Brand.navActive : Brand.withOpacity(field.textColor, 20 / 255)
            }
        }
        AppIcon {
            visible: field.icon.length > 0
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            source: field.icon; size: 18
            color: Brand.withOpacity(field.textColor, 0.6)
        }
        AppText {
            id: prefixText
            visible: field.prefix.length > 0
            anchors.left: parent.left
            anchors.leftMargin: 14 + (field.icon.length > 0 ? 28 : 0)
            anchors.verticalCenter: parent.verticalCenter
            text: field.prefix
            color: Brand.withOpacity(field.textColor, 0.6)
            font.pixelSize: TextSize.callout
        }
    }
}
