import QtQuick
import BrelmX.Ui

// The plan: its name and status word, the monthly price, and label-value rows.
GlassCard {
    id: root
    objectName: "staticIpSubscription"
    // A map of "plan", "status", "price", "period" and "rows" (maps of "label" and "value").
    property var card: ({})
    Column {
        width: parent.width
        spacing: 12
        Item {
            width: parent.width
            height: Math.max(left.height, right.height)
            Column {
                id: left
                anchors.left: parent.left
                spacing: 6
                AppText { text: root.card.plan || ""; color: Brand.ink; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold }
                GlassPill {
                    size: "small"
                    tight: true
                    fillOpacity: 0.16
                    text: root.card.status || ""
                    font.weight: Font.DemiBold
                }
            }
            Column {
                id: right
                anchors.right: parent.right
                AppText { objectName: "staticIpPrice"; anchors.right: parent.right; text: root.card.price || ""; color: Brand.ink; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold }
                AppText { anchors.right: parent.right; text: root.card.period || ""; color: Brand.muted; font.pixelSize: TextSize.small }
            }
        }
        Repeater {
            model: root.card.rows || []
            delegate: Item {
                id: row
                required property var modelData
                width: parent ? parent.width : 0
                height: 22
                AppText { anchors.left: parent.left; text: row.modelData.label; color: Brand.muted; font.pixelSize: TextSize.footnote }
                AppText { anchors.right: parent.right; text: row.modelData.value; color: Brand.ink; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
            }
        }
    }
}
