pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Support

// The user's support tickets under the status chips. Decisions are TicketListController's.
Item {
    id: root
    objectName: "ticketListScreen"
    property AppShell shell: null
    property TicketListController controller: shell ? SupportFeature.createTicketList(shell, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    Component.onCompleted: if (controller) controller.start()
    TicketTones { id: tones }
    readonly property color muted: Brand.text2

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent }
    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height + 1, content.implicitHeight + 82 + root.topInset + 110)
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        Column {
            id: content
            x: 20
            y: 82 + root.topInset
            width: parent.width - 40
            spacing: 12
            Flickable {
                width: parent.width
                height: 40
                contentWidth: chips.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                clip: true
                // Right to left, the first chip is at the content's far end.
                onContentWidthChanged: contentX = L10n.rtl ? Math.max(0, contentWidth - width) : 0
                Row {
                    id: chips
                    spacing: 8
                    Repeater {
                        model: root.controller ? root.controller.filters : []
                        delegate: Rectangle {
                            id: chip
                            required property ticketFilterChip modelData
                            required property int index
                            objectName: "ticketFilter" + index
                            readonly property color accent: tones.color(modelData.accent)
                            readonly property bool lime: modelData.accent === "lime"
                            width: chipLabel.implicitWidth + 28
                            height: 36
                            radius: 18
                            color: !modelData.selected ? Brand.glassFill : lime ? Brand.withOpacity(accent, 0.15) : accent
                            border.color: modelData.selected ? accent : Brand.glassBorder
                            PlainLabel {
                                id: chipLabel
                                anchors.centerIn: parent
                                text: chip.modelData.label
                                color: !chip.modelData.selected ? Brand.text : chip.lime ? Brand.navActive : "white"
                                font.pixelSize: TextSize.footnote
                                font.weight: chip.modelData.selected ? Font.Bold : Font.Normal
                            }
                            TapHandler { onTapped: root.controller.selectFilter(chip.index) }
                        }
                    }
                }
            }
            GlassSpinner {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.controller && root.controller.view === "loading"
            }
            Column {
                objectName: "ticketListEmpty"
                visible: root.controller && root.controller.view === "empty"
                width: parent.width
                topPadding: 60
                spacing: 14
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 96; height: 96; radius: 48
                    color: Brand.withOpacity(Brand.brandPink, 0.12)
                    AppIcon { anchors.centerIn: parent; size: 44; source: "assets/icons/ticket.svg"; color: Brand.brandPink }
                }
                PlainLabel { objectName: "ticketListEmptyTitle"; anchors.horizontalCenter: parent.horizontalCenter; text: root.controller ? root.controller.emptyTitle : ""; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
                PlainLabel { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.createTicketHelpMessage; color: Brand.text2; font.pixelSize: TextSize.body; maximumLineCount: 3; wrapMode: Text.Wrap }
                BrandButton { anchors.horizontalCenter: parent.horizontalCenter; fullWidth: false; iconAsset: "assets/icons/pen.svg"; label: L10n.createTicket; onClicked: root.controller.newTicket() }
            }
            Repeater {
                model: root.controller && root.controller.view === "list" ? root.controller.tickets : []
                delegate: GlassCard {
                    id: card
                    required property ticketCard modelData
                    required property int index
                    objectName: "ticketCard" + index
                    readonly property color tone: tones.color(modelData.tone)
                    width: parent.width
                    height: 118
                    padding: 16
                    tappable: true
                    onTapped: root.controller.openTicket(modelData.id)
                    Column {
                        width: parent.width
                        spacing: 12
                        Item {
                            width: parent.width
                            height: 44
                            Rectangle {
                                id: tile
                                anchors.left: parent.left
                                width: 44; height: 44; radius: 12
                                gradient: Gradient {
                                    GradientStop { position: 0; color: card.tone }
                                    GradientStop { position: 1; color: Qt.darker(card.tone, 1.3) }
                                }
                                AppIcon { anchors.centerIn: parent; size: 22; source: "assets/icons/ticket.svg"; color: "white" }
                            }
                            GlassPill {
                                id: badge
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                height: 26
                                spacing: 6
                                tint: card.tone
                                outlineOpacity: 0
                                dot: true
                                dotSize: 6
                                text: card.modelData.status
                            }
                            Column {
                                anchors.left: tile.right
                                anchors.leftMargin: 12
                                anchors.right: badge.left
                                anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                PlainLabel { text: card.modelData.number; color: card.tone; font.pixelSize: TextSize.caption; font.weight: Font.Bold }
                                PlainLabel { width: parent.width; text: card.modelData.subject; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; elide: Text.ElideRight; maximumLineCount: 1 }
                            }
                        }
                        Item {
                            width: parent.width
                            height: 26
                            Row {
                                spacing: 8
                                anchors.left: parent.left
                                anchors.verticalCenter: parent.verticalCenter
                                GlassPill {
                                    visible: card.modelData.category.length > 0
                                    radius: 8
                                    horizontalPadding: 7
                                    tint: root.muted
                                    fillColor: Brand.surface2
                                    outlineOpacity: 0
                                    icon: card.modelData.categoryIcon
                                    iconSize: 13
                                    text: card.modelData.category
                                    font.weight: Font.Normal
                                }
                                GlassPill {
                                    visible: card.modelData.priority.length > 0
                                    radius: 8
                                    horizontalPadding: 7
                                    tint: tones.color(card.modelData.priorityTone)
                                    fillOpacity: 0.12
                                    outlineOpacity: 0
                                    icon: card.modelData.priorityIcon
                                    iconSize: 13
                                    text: card.modelData.priority
                                }
                            }
                            Row {
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 8
                                GlassPill {
                                    visible: card.modelData.replies.length > 0
                                    anchors.verticalCenter: parent.verticalCenter
                                    height: 22; radius: 8
                                    horizontalPadding: 6
                                    fillOpacity: 0.12
                                    outlineOpacity: 0
                                    icon: "assets/icons/chat_round.svg"
                                    text: card.modelData.replies
                                }
                                PlainLabel { anchors.verticalCenter: parent.verticalCenter; text: card.modelData.date; color: root.muted; font.pixelSize: TextSize.caption }
                                Rectangle {
                                    objectName: "ticketUnread" + card.index
                                    visible: card.modelData.unread
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 10; height: 10; radius: 5
                                    gradient: Gradient {
                                        orientation: Gradient.Horizontal
                                        GradientStop { position: 0; color: Brand.navActive }
                                        GradientStop { position: 1; color: Brand.brandPink }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    GlassPillHeader {
        width: parent.width
        topInset: root.topInset
        title: L10n.myTicketsTitle
        iconAsset: "assets/icons/ticket.svg"
        onBack: root.controller.back()
    }
    BrandButton {
        objectName: "ticketListNew"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        fullWidth: false
        iconAsset: "assets/icons/add_circle.svg"
        label: L10n.newTicket
        onClicked: root.controller.newTicket()
    }
}
