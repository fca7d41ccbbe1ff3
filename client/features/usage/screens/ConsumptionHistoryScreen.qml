pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Usage

// The credit history over its ConsumptionHistoryController: the filter chips, the balance and
// the entries, one page at a time as the list nears its end, under a bar that shrinks to a
// toolbar as the page scrolls.
Item {
    id: root
    objectName: "consumptionHistoryScreen"
    // On a route the screen asks the shell for its controller; tests hand it in.
    property AppShell shell: null
    property ConsumptionHistoryController controller: shell ? UsageFeature.createHistoryController(shell, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    readonly property bool ready: controller !== null
    readonly property real barHeight: 56
    readonly property real tallBar: 104
    // 0 with the bar at full height, 1 once it is a toolbar.
    readonly property real shrink: Math.max(0, Math.min(1, (list.contentY - list.originY) / (tallBar - barHeight)))
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.screenShown() }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }

    Flickable {
        id: list
        objectName: "historyList"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + column.y + 40
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragAndOvershootBounds
        onContentYChanged: if (root.ready && contentY + height >= contentHeight - 200) root.controller.nearEnd()

        Column {
            id: column
            y: root.topInset + root.tallBar + 8
            width: list.width
            spacing: 14
            Flickable {
                id: filterRow
                objectName: "historyFilters"
                width: parent.width
                height: 40
                contentWidth: chips.width + 32
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                // The row runs from the right in a right-to-left language: "All" shows first there.
                function startAtFirstChip() { contentX = L10n.rtl ? Math.max(0, contentWidth - width) : 0; }
                onContentWidthChanged: startAtFirstChip()
                onWidthChanged: startAtFirstChip()
                Connections { target: L10n; function onLanguageChanged() { filterRow.startAtFirstChip(); } }
                Row {
                    id: chips
                    x: 16
                    spacing: 8
                    Repeater {
                        model: root.ready ? root.controller.filters : []
                        delegate: Rectangle {
                            id: chip
                            required property var modelData
                            objectName: "historyFilter_" + (chip.modelData.word || "all")
                            width: chipText.implicitWidth + 28; height: 38; radius: 19
                            color: chip.modelData.selected ? Brand.withOpacity(Brand.navActive, 0.14) : "transparent"
                            border.width: 1
                            border.color: chip.modelData.selected ? Brand.navActive : Brand.withOpacity(Brand.ink, 0.15)
                            AppText {
                                id: chipText
                                anchors.centerIn: parent
                                text: chip.modelData.label
                                color: chip.modelData.selected ? Brand.navActive : Brand.withOpacity(Brand.ink, 0.65)
                                font.pixelSize: TextSize.footnote
                                font.weight: chip.modelData.selected ? Font.DemiBold : Font.Normal
                            }
                            MouseArea { anchors.fill: parent; onClicked: root.controller.chooseFilter(chip.modelData.word) }
                        }
                    }
                }
            }
            GlassCard {
                id: balanceCard
                objectName: "historyBalance"
                x: 16
                width: parent.width - 32
                readonly property var balance: root.ready ? root.controller.balance : ({})
                Row {
                    id: halves
                    width: parent.width
                    Repeater {
                        model: [
                            { name: "historyTime", icon: "wallet", tint: Brand.navActive, value: balanceCard.balance.time || "", label: balanceCard.balance.timeLabel || "" },
                            { name: "historyCredits", icon: "star", tint: Brand.pinkInk, value: balanceCard.balance.credits || "", label: balanceCard.balance.creditsLabel || "" }
                        ]
                        delegate: Item {
                            id: half
                            required property var modelData
                            required property int index
                            width: halves.width / 2
                            height: 96
                            // At the half's start edge, which mirrors: between the halves in either direction.
                            Rectangle { visible: half.index === 1; anchors.left: parent.left; width: 1; height: parent.height - 16; anchors.verticalCenter: parent.verticalCenter; color: Brand.faint }
                            Column {
                                anchors.centerIn: parent
                                spacing: 6
                                AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/" + half.modelData.icon + ".svg"; size: 26; color: half.modelData.tint }
                                AppText { objectName: half.modelData.name; anchors.horizontalCenter: parent.horizontalCenter; text: half.modelData.value; textStyle: "heading"; color: Brand.ink; font.pixelSize: TextSize.headlineLarge }
                                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: half.modelData.label; color: Brand.mutedStrong; font.pixelSize: TextSize.small }
                            }
                        }
                    }
                }
            }
            Item {
                objectName: "historyLoading"
                width: parent.width
                height: Math.max(200, list.height - column.y - 200)
                visible: root.ready && root.controller.listState === "loading"
                GlassSpinner { anchors.centerIn: parent; width: 32; height: 32; color: Brand.navActive }
            }
            Column {
                objectName: "historyEmpty"
                width: parent.width
                topPadding: 60
                spacing: 10
                visible: root.ready && root.controller.listState === "empty"
                AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/history.svg"; size: 64; color: Brand.mutedStrong }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.noHistoryYet; color: Brand.ink; font.pixelSize: TextSize.subtitle; font.weight: Font.DemiBold }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.creditUsageAppearHere; color: Brand.mutedStrong; font.pixelSize: TextSize.footnote }
            }
            Repeater {
                model: root.ready ? root.controller.entries : []
                delegate: GlassCard {
                    id: entry
                    required property var modelData
                    required property int index
                    objectName: "historyEntry_" + entry.index
                    x: 16
                    width: column.width - 32
                    padding: 14
                    readonly property color tint: ((entry.modelData.role) === "neutral" ? Brand.neutral : Brand.tone(Brand.dark, entry.modelData.role))
                    Item {
                        width: parent.width
                        height: 44
                        Rectangle {
                            id: kindTile
                            anchors.left: parent.left
                            width: 44; height: 44; radius: 12
                            color: Brand.withOpacity(entry.tint, Brand.dark ? 0.2 : 0.1)
                            AppIcon { anchors.centerIn: parent; source: "assets/icons/" + entry.modelData.icon + ".svg"; size: 22; color: entry.tint }
                        }
                        Column {
                            anchors.left: kindTile.right
                            anchors.leftMargin: 12
                            anchors.right: amount.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            AppText { objectName: "historyEntryTitle"; width: parent.width; text: entry.modelData.label; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                            AppText { width: parent.width; text: entry.modelData.date; color: Brand.mutedStrong; font.pixelSize: TextSize.small }
                        }
                        Column {
                            id: amount
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            AppText { objectName: "historyEntryAmount"; anchors.right: parent.right; text: entry.modelData.amount; textStyle: "mono"; color: entry.modelData.spent ? Brand.danger : Brand.navActive; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                            AppText { anchors.right: parent.right; text: entry.modelData.unit; color: Brand.mutedStrong; font.pixelSize: TextSize.caption }
                        }
                    }
                }
            }
            Item {
                objectName: "historyLoadingMore"
                width: parent.width
                height: 48
                visible: root.ready && root.controller.loadingMore
                GlassSpinner { anchors.centerIn: parent; width: 24; height: 24; color: Brand.navActive }
            }
        }
    }

    Rectangle {
        objectName: "historyBar"
        width: root.width
        height: root.topInset + root.tallBar - (root.tallBar - root.barHeight) * root.shrink
        color: Brand.withOpacity(Brand.bg, 0.92)
        GlassCircleButton {
            objectName: "historyBack"
            anchors.left: parent.left
            anchors.leftMargin: 16
            y: root.topInset + (root.barHeight - height) / 2
            iconAsset: "assets/icons/" + RtlHelper.getArrowBackIos(L10n.rtl) + ".svg"
            iconColor: Brand.ink
            onClicked: if (root.ready) root.controller.back()
        }
        AppText {
            objectName: "historyTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            y: root.topInset + (root.barHeight - height) / 2 + (1 - root.shrink) * (root.tallBar - root.barHeight)
            text: root.ready ? root.controller.title : ""
            textStyle: "heading"
            color: Brand.ink
            font.pixelSize: TextSize.displaySmall - (TextSize.displaySmall - TextSize.titleLarge) * root.shrink
        }
    }
}
