import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// How many port-forward rules the allocation may have and how many it uses.
GlassCard {
    id: root
    objectName: "allocationLimits"
    // A map of "progress", "full", "used", "available", "noneLeft" and, with add-on ports, "addon".
    property var card: ({})
    readonly property color barColor: root.card.full === true ? Brand.danger : Brand.navActive
    Column {
        width: parent.width
        spacing: 12
        AppText { text: L10n.portForwardLimits; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold }
        Rectangle {
            width: parent.width
            height: 8
            radius: 4
            color: Brand.faint
            Rectangle {
                objectName: "allocationLimitsBar"
                width: parent.width * (root.card.progress || 0)
                height: parent.height
                radius: 4
                color: root.barColor
            }
        }
        Item {
            width: parent.width
            height: usedText.height
            AppText { id: usedText; objectName: "allocationLimitsUsed"; anchors.left: parent.left; text: root.card.used || ""; color: Brand.muted; font.pixelSize: TextSize.footnote }
            AppText {
                objectName: "allocationLimitsAvailable"
                anchors.right: parent.right
                text: root.card.available || ""
                color: root.card.noneLeft === true ? Brand.danger : Brand.navActive
                font.pixelSize: TextSize.footnote
                font.weight: Font.DemiBold
            }
        }
        AppText { objectName: "allocationLimitsAddon"; visible: (root.card.addon || "").length > 0; text: root.card.addon || ""; color: Brand.muted; font.pixelSize: TextSize.small }
    }
}
