pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Security

// One verdict of the app scan: the initial, the name and package with the first two threats,
// the risk level and score, and a chevron to the details.
GlassCard {
    id: root
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    required property appScanView entry
    signal opened()
    padding: 14
    radius: 16
    tappable: true
    borderColor: entry.threatening ? Brand.withOpacity(entry.riskColor, 0.5) : Brand.glassBorder
    onTapped: root.opened()
    Item {
        width: parent.width
        height: Math.max(48, info.implicitHeight)
        Rectangle {
            id: tile
            objectName: "appResultTile"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 48; height: 48; radius: 12
            color: Brand.border
            AppText { anchors.centerIn: parent; text: root.entry.initial; color: Brand.ink; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
        }
        Column {
            id: info
            anchors.left: tile.right
            anchors.leftMargin: 12
            anchors.right: risk.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            AppText { width: parent.width; text: root.entry.name; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; elide: Text.ElideRight }
            AppText { width: parent.width; text: root.entry.packageName; color: Brand.muted; font.family: Brand.fontMono; font.pixelSize: TextSize.caption; elide: Text.ElideRight }
            Flow {
                width: parent.width
                spacing: 4
                visible: root.entry.threats.length > 0
                Repeater {
                    model: root.entry.threats
                    delegate: GlassPill { size: "small"; required property string modelData; text: modelData; tint: root.entry.riskColor }
                }
            }
        }
        Column {
            id: risk
            anchors.right: chevron.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            GlassPill { size: "small"; anchors.right: parent.right; text: root.entry.riskLevel; tint: root.entry.riskColor; strong: true }
            Row {
                anchors.right: parent.right
                // The score reads "45/100" in both directions: a mirrored row would put the total first.
                layoutDirection: L10n.rtl ? Qt.RightToLeft : Qt.LeftToRight
                AppText { objectName: "appResultScore"; text: root.entry.riskScore; color: root.entry.riskColor; font.pixelSize: TextSize.body; font.weight: Font.Bold }
                AppText { objectName: "appResultTotal"; text: "/" + root.entry.hundred; color: Brand.muted; font.pixelSize: TextSize.small }
            }
        }
        AppIcon { id: chevron; objectName: "appResultChevron"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; source: TintedIcon.path(L10n.rtl ? "arrow_back_ios" : "arrow_forward_ios"); size: 14; color: Brand.muted }
    }
}
