pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The two ways on from an article: the assistant chat and a new ticket.
Column {
    id: root
    signal open(string route)
    width: parent ? parent.width : 0
    spacing: 12
    PlainLabel { text: L10n.stillNeedHelp; font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold }
    Row {
        width: parent.width
        spacing: 12
        Repeater {
            model: [
                { label: L10n.aiAssistant, subtitle: L10n.getInstantHelp, icon: "assets/icons/chat_round_dots.svg", tint: Brand.navActive, route: "/support/chat" },
                { label: L10n.openTicket, subtitle: L10n.talkToSupport, icon: "assets/icons/ticket.svg", tint: Brand.pinkInk, route: "/support/tickets/new" }
            ]
            delegate: GlassCard {
                id: wayCard
                // A row of the literal above: no C++ type names it.
                required property var modelData
                width: (parent.width - 12) / 2
                height: 116
                padding: 12
                tappable: true
                onTapped: root.open(wayCard.modelData.route)
                Column {
                    width: parent.width
                    spacing: 6
                    AppIcon { size: 28; source: wayCard.modelData.icon; color: wayCard.modelData.tint }
                    PlainLabel { width: parent.width; text: wayCard.modelData.label; font.pixelSize: TextSize.body; font.weight: Font.Medium; elide: Text.ElideRight }
                    PlainLabel { width: parent.width; text: wayCard.modelData.subtitle; color: Brand.text2; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                }
            }
        }
    }
}
