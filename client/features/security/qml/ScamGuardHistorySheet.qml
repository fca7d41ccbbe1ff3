pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Security

// The checks the scam guard made in this run, from its provider.
SecuritySheet {
    id: root
    objectName: "scamGuardHistorySheet"
    property ScamGuardChatController controller: null
    fraction: 0.6
    AppText { text: L10n.analysisHistory; color: Brand.ink; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
    AppText { visible: root.controller !== null && root.controller.history.length === 0; text: L10n.noRecentSecurityActivity; color: Brand.muted; font.pixelSize: TextSize.footnote }
    Repeater {
        model: root.controller ? root.controller.history : []
        delegate: GlassCard {
            id: entry
            required property scamGuardCheck modelData
            readonly property color tone: modelData.threat ? Brand.danger : Brand.navActive
            width: parent.width
            padding: 12
            borderColor: Brand.withOpacity(tone, 0.3)
            Item {
                width: parent.width
                height: 40
                AppIcon { id: mark; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; source: TintedIcon.path(entry.modelData.threat ? "warning_triangle" : "check_circle"); size: 20; color: entry.tone }
                Column {
                    anchors.left: mark.right
                    anchors.leftMargin: 10
                    anchors.right: when.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    AppText { width: parent.width; text: entry.modelData.title; color: Brand.ink; font.pixelSize: TextSize.footnote; elide: Text.ElideRight }
                    AppText { text: entry.modelData.status; color: entry.tone; font.pixelSize: TextSize.small }
                }
                AppText { id: when; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: entry.modelData.when; color: Brand.muted; font.pixelSize: TextSize.caption }
            }
        }
    }
}
