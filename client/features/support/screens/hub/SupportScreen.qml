pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Settings as Settings
import BrelmX.Support

// The support hub. Decisions are SupportHubController's; this file lays out and binds.
Item {
    id: root
    objectName: "supportHubScreen"
    property AppShell shell: null
    property SupportHubController controller: shell ? SupportFeature.createHub(shell, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    Component.onCompleted: if (controller) controller.start(L10n.localeName)
    Connections {
        target: root.controller
        function onSnackbar(message, type, durationMs) { if (root.feedback) root.feedback.showGlassSnackBar(message, type, { duration: durationMs }); }
        function onIncludeDiagnosticsAsked() {
            if (!root.feedback) { root.controller.answerIncludeDiagnostics(false); return; }
            root.feedback.showGlassConfirmDialog(L10n.includeDiagnosticsTitle, L10n.includeDiagnosticsMessage, "assets/icons/info.svg",
                                                 L10n.yesInclude, L10n.noSkip, { iconColor: Brand.navActive, confirmColor: Brand.navActive },
                                                 function(yes) { if (root.controller) root.controller.answerIncludeDiagnostics(yes); });
        }
    }


    component SectionHeader: Row {
        id: heading
        property string icon: ""
        property color tint: Brand.navActive
        property string label: ""
        spacing: 8
        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 18; source: heading.icon; color: heading.tint }
        PlainLabel { anchors.verticalCenter: parent.verticalCenter; text: heading.label; font.pixelSize: TextSize.subtitle; font.weight: Font.DemiBold }
    }
    component Tile: Rectangle {
        id: tile
        property string icon: ""
        property color tint: Brand.navActive
        width: 40; height: 40; radius: 12
        color: Brand.withOpacity(tint, 0.15)
        AppIcon { anchors.centerIn: parent; size: 20; source: tile.icon; color: tile.tint }
    }
    component Chevron: AppIcon {
        size: 16
        source: "assets/icons/chevron_right.svg"
        color: Brand.text2
    }
    component ArticleCard: GlassCard {
        id: card
        property string title: ""
        property string summary: ""
        signal open()
        width: parent ? parent.width : 0
        height: articleRow.implicitHeight + 32
        padding: 16
        tappable: true
        onTapped: card.open()
        Row {
            id: articleRow
            width: parent.width
            spacing: 12
            Tile { icon: "assets/icons/file_text.svg" }
            Column {
                width: parent.width - 80
                spacing: 4
                PlainLabel { width: parent.width; text: card.title; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight }
                PlainLabel { width: parent.width; visible: card.summary.length > 0; text: card.summary; color: Brand.text2; font.pixelSize: TextSize.footnote; maximumLineCount: 1; elide: Text.ElideRight }
            }
            Chevron { anchors.verticalCenter: parent.verticalCenter }
        }
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent }

    GlassPageScroller {
        id: flick
        objectName: "hubScroller"
        anchors.fill: parent
        topBar: header
        bottomBar: hubBar
        contentHeight: body.implicitHeight
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        Column {
            id: body
            x: 20
            width: parent.width - 40
            spacing: 24

            // Search block.
            Column {
                objectName: "hubSearchBlock"
                visible: root.controller && root.controller.searching
                width: parent.width
                spacing: 10
                Row {
                    visible: root.controller && root.controller.resultsHeaderVisible
                    width: parent.width
                    PlainLabel { objectName: "hubResultsCount"; width: parent.width - clearButton.width; text: root.controller ? root.controller.resultsCount : ""; color: Brand.text2; font.pixelSize: TextSize.footnote }
                    PlainLabel { id: clearButton; objectName: "hubClearSearch"; text: L10n.clear; color: Brand.navActive; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold
                              MouseArea { anchors.fill: parent; onClicked: root.controller.clearSearch() } }
                }
                Repeater {
                    model: root.controller ? root.controller.results : []
                    delegate: ArticleCard {
                        required property supportArticleLink modelData
                        title: modelData.title
                        summary: modelData.summary
                        onOpen: root.controller.openDocsArticle(modelData.slug)
                    }
                }
                GlassCard {
                    objectName: "hubNoResults"
                    visible: root.controller && !root.controller.resultsHeaderVisible
                    width: parent.width
                    height: noResults.implicitHeight + 40
                    Column {
                        id: noResults
                        width: parent.width
                        spacing: 8
                        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 36; source: "assets/icons/search.svg"; color: Brand.text2 }
                        PlainLabel { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noResultsFound; font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold }
                        PlainLabel { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: L10n.tryDifferentKeywords; color: Brand.text2; font.pixelSize: TextSize.footnote }
                        GlassOutlineButton { anchors.horizontalCenter: parent.horizontalCenter; label: L10n.startChat; iconAsset: "assets/icons/chat_round_dots.svg"; tint: Brand.navActive; onClicked: root.controller.openRoute("/support/chat") }
                    }
                }
            }

            // Normal block: quick actions, help centre, contact, popular articles.
            Column {
                objectName: "hubNormalBlock"
                visible: root.controller && !root.controller.searching
                width: parent.width
                spacing: 24

                Column {
                    width: parent.width
                    spacing: 12
                    SectionHeader { icon: "assets/icons/lightning.svg"; tint: Brand.pinkInk; label: L10n.quickActions }
                    Row {
                        width: parent.width
                        spacing: 10
                        Repeater {
                            model: [
                                { label: L10n.connectionIssuesLabel, icon: "assets/icons/plug_circle.svg", tint: Brand.pinkInk, slug: "troubleshoot" },
                                { label: L10n.servicesFeaturesLabel, icon: "assets/icons/shield.svg", tint: Brand.navActive, slug: "services" },
                                { label: L10n.gettingStartedLabel, icon: "assets/icons/rocket.svg", tint: Brand.navActive, slug: "tutorials" }
                            ]
                            delegate: GlassCard {
                                id: quickAction
                                // A row of the literal above: no C++ type names it.
                                required property var modelData
                                required property int index
                                objectName: "hubQuickAction" + index
                                width: (parent.width - 20) / 3
                                height: 112
                                padding: 12
                                tappable: true
                                onTapped: root.controller.openDocsCategory(quickAction.modelData.slug)
                                Column {
                                    width: parent.width
                                    spacing: 8
                                    Tile { anchors.horizontalCenter: parent.horizontalCenter; icon: quickAction.modelData.icon; tint: quickAction.modelData.tint }
                                    PlainLabel { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: quickAction.modelData.label; font.pixelSize: TextSize.small; font.weight: Font.DemiBold; maximumLineCount: 2; wrapMode: Text.Wrap }
                                }
                            }
                        }
                    }
                }

                Column {
                    width: parent.width
                    spacing: 12
                    Item {
                        width: parent.width
                        height: 28
                        SectionHeader { anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; icon: "assets/icons/document.svg"; tint: Brand.pinkInk; label: L10n.helpCenter }
                        GlassPill {
                            objectName: "hubSeeAll"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            size: "tag"
                            horizontalPadding: 12
                            tight: true
                            fillOpacity: 0.12
                            outlineOpacity: 0
                            text: L10n.seeAll
                            font.weight: Font.DemiBold
                            tappable: true
                            onTapped: root.controller.openRoute("/support/help-center")
                            Chevron { size: 12; color: Brand.navActive }
                        }
                    }
                    GlassSpinner { anchors.horizontalCenter: parent.horizontalCenter; visible: root.controller && root.controller.categoriesLoading }
                    GlassCard {
                        visible: root.controller && !root.controller.categoriesLoading && root.controller.categories.length === 0
                        width: parent.width
                        height: 110
                        Column {
                            width: parent.width
                            spacing: 6
                            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 30; source: "assets/icons/document.svg"; color: Brand.text2 }
                            PlainLabel { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noCategoriesAvailable; font.weight: Font.DemiBold }
                            PlainLabel { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.checkBackLater; color: Brand.text2; font.pixelSize: TextSize.small }
                        }
                    }
                    Repeater {
                        model: root.controller && !root.controller.categoriesLoading ? root.controller.categories : []
                        delegate: GlassCard {
                            id: categoryCard
                            required property supportCategoryCard modelData
                            required property int index
                            objectName: "hubCategory" + index
                            readonly property color accent: modelData.pink ? Brand.pinkInk : Brand.navActive
                            width: parent.width
                            height: 72
                            padding: 16
                            tappable: true
                            onTapped: root.controller.openDocsCategory(categoryCard.modelData.slug)
                            Row {
                                width: parent.width
                                spacing: 12
                                Tile { icon: categoryCard.modelData.icon; tint: categoryCard.accent }
                                Column {
                                    width: parent.width - 130
                                    anchors.verticalCenter: parent.verticalCenter
                                    PlainLabel { objectName: "hubCategoryName" + categoryCard.index; width: parent.width; text: categoryCard.modelData.name; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; elide: Text.ElideRight }
                                    PlainLabel { width: parent.width; visible: categoryCard.modelData.description.length > 0; text: categoryCard.modelData.description; color: Brand.text2; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                                }
                                GlassPill {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 36
                                    tint: categoryCard.accent
                                    fillOpacity: 0.15
                                    outlineOpacity: 0
                                    text: categoryCard.modelData.count
                                    font.pixelSize: TextSize.small
                                }
                                Chevron { anchors.verticalCenter: parent.verticalCenter }
                            }
                        }
                    }
                }

                Column {
                    width: parent.width
                    spacing: 12
                    SectionHeader { icon: "assets/icons/chat_round_dots.svg"; tint: Brand.navActive; label: L10n.contactUs }
                    Row {
                        width: parent.width
                        spacing: 10
                        Repeater {
                            model: [
                                { name: "Chat", title: L10n.chat, subtitle: L10n.instant, icon: "assets/icons/chat_round_dots.svg", tint: Brand.navActive, act: function() { root.controller.openRoute("/support/chat"); } },
                                { name: "Telegram", title: L10n.telegram, subtitle: root.controller ? root.controller.telegramSubtitle : "", icon: "assets/icons/plain.svg", tint: Brand.telegram, act: function() { root.controller.openTelegram(); } },
                                { name: "Ticket", title: L10n.ticket, subtitle: L10n.track, icon: "assets/icons/ticket.svg", tint: Brand.brandPink, act: function() { root.controller.openRoute("/support/tickets"); } }
                            ]
                            delegate: GlassCard {
                                id: contactCard
                                // A row of the literal above: no C++ type names it.
                                required property var modelData
                                objectName: "hubContact" + modelData.name
                                width: (parent.width - 20) / 3
                                height: 120
                                padding: 12
                                tappable: true
                                onTapped: modelData.act()
                                Column {
                                    width: parent.width
                                    spacing: 6
                                    Rectangle {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        width: 44; height: 44; radius: 14
                                        gradient: Gradient {
                                            GradientStop { position: 0; color: contactCard.modelData.tint }
                                            GradientStop { position: 1; color: Brand.withOpacity(contactCard.modelData.tint, 180 / 255) }
                                        }
                                        AppIcon { anchors.centerIn: parent; size: 22; source: contactCard.modelData.icon; color: Brand.onDanger }
                                    }
                                    PlainLabel { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: contactCard.modelData.title; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; elide: Text.ElideRight }
                                    PlainLabel { objectName: "hubContact" + contactCard.modelData.name + "Subtitle"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: contactCard.modelData.subtitle; color: Brand.withOpacity(contactCard.modelData.tint, 200 / 255); font.pixelSize: TextSize.caption; elide: Text.ElideRight }
                                }
                            }
                        }
                    }
                    GlassCard {
                        objectName: "hubWhatsApp"
                        visible: root.controller && root.controller.hasWhatsApp
                        width: parent.width
                        height: 72
                        padding: 16
                        tappable: true
                        fillColor: Brand.withOpacity(Brand.whatsApp, 0.12)
                        onTapped: root.controller.openWhatsApp()
                        Row {
                            width: parent.width
                            spacing: 12
                            Tile { icon: "assets/icons/chat_round.svg"; tint: Brand.whatsApp }
                            Column {
                                width: parent.width - 90
                                anchors.verticalCenter: parent.verticalCenter
                                Row { spacing: 8
                                      PlainLabel { text: L10n.whatsAppSupport; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                                      GlassPill { size: "small"; height: 18; horizontalPadding: 5; tight: true; tint: Brand.whatsApp; fillOpacity: 0.2
                                                  text: L10n.chatBadge; font.pixelSize: TextSize.tiny; font.weight: Font.Bold } }
                                PlainLabel { objectName: "hubWhatsAppNumber"; text: root.controller ? root.controller.whatsAppNumber : ""; color: Brand.text2; font.pixelSize: TextSize.footnote }
                            }
                            Chevron { anchors.verticalCenter: parent.verticalCenter }
                        }
                    }
                    GlassCard {
                        objectName: "hubLiveAgents"
                        visible: root.controller && root.controller.liveAgentsOnline
                        width: parent.width
                        height: 72
                        padding: 16
                        tappable: true
                        onTapped: root.controller.openRoute("/support/live-chat")
                        Row {
                            width: parent.width
                            spacing: 12
                            Tile { icon: "assets/icons/phone_rounded.svg"; tint: Brand.navActive }
                            Column {
                                width: parent.width - 130
                                anchors.verticalCenter: parent.verticalCenter
                                Row { spacing: 6
                                      Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 8; height: 8; radius: 4; color: Brand.navActive }
                                      PlainLabel { text: L10n.liveAgentsOnline; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold } }
                                PlainLabel { objectName: "hubWait"; text: root.controller && root.controller.waitPill.length > 0 ? root.controller.waitPill : L10n.availableNow; color: Brand.text2; font.pixelSize: TextSize.small }
                            }
                            GlassPill { anchors.verticalCenter: parent.verticalCenter; size: "tag"; width: 64; tight: true; fillOpacity: 0.15; outlineOpacity: 0
                                        text: L10n.chat; font.weight: Font.DemiBold }
                        }
                    }
                    GlassCard {
                        objectName: "hubShareDiagnostics"
                        width: parent.width
                        height: 72
                        padding: 16
                        tappable: true
                        onTapped: root.controller.shareDiagnostics()
                        Row {
                            width: parent.width
                            spacing: 12
                            Tile { icon: "assets/icons/bug.svg"; tint: Brand.brandPink }
                            Column {
                                width: parent.width - 90
                                anchors.verticalCenter: parent.verticalCenter
                                PlainLabel { text: L10n.shareDiagnostics; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                                PlainLabel { width: parent.width; text: L10n.exportConnectionInfo; color: Brand.text2; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                            }
                            AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 20; source: "assets/icons/share.svg"; color: Brand.brandPink }
                        }
                    }
                }

                Column {
                    visible: root.controller && root.controller.popularArticles.length > 0
                    width: parent.width
                    spacing: 12
                    SectionHeader { icon: "assets/icons/star_shine.svg"; tint: Brand.pinkInk; label: L10n.popularArticles }
                    ListView {
                        width: parent.width
                        height: 150
                        orientation: ListView.Horizontal
                        spacing: 12
                        clip: true
                        model: root.controller ? root.controller.popularArticles : []
                        delegate: GlassCard {
                            id: popularCard
                            required property supportPopularArticle modelData
                            required property int index
                            objectName: "hubPopular" + index
                            readonly property color accent: modelData.pink ? Brand.pinkInk : Brand.navActive
                            width: 200
                            height: 150
                            padding: 14
                            tappable: true
                            fillColor: Brand.withOpacity(accent, Brand.dark ? 60 / 255 : 40 / 255)
                            onTapped: root.controller.openDocsArticle(popularCard.modelData.slug)
                            Column {
                                width: parent.width
                                spacing: 8
                                Row { spacing: 8
                                      AppIcon { size: 20; source: "assets/icons/file_text.svg"; color: popularCard.accent }
                                      PlainLabel { visible: popularCard.modelData.featured; text: L10n.featured; color: Brand.pinkInk; font.pixelSize: TextSize.caption; font.weight: Font.DemiBold } }
                                PlainLabel { width: parent.width; height: 40; text: popularCard.modelData.title; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight }
                                Row { spacing: 6
                                      PlainLabel { text: popularCard.modelData.category; color: Brand.text2; font.pixelSize: TextSize.caption }
                                      Chevron { size: 12; color: popularCard.accent } }
                            }
                        }
                    }
                }
            }
        }
    }

    GlassPillHeader {
        id: header
        width: parent.width
        topInset: root.topInset
        title: L10n.helpSupport
        iconAsset: "assets/icons/help.svg"
        iconColor: Brand.navActive
        trailingIcon: "assets/icons/ticket.svg"
        onBack: root.controller.back()
        onTrailingTapped: root.controller.openRoute("/support/tickets")
        Rectangle {
            objectName: "hubTicketBadge"
            visible: root.controller && root.controller.ticketBadge > 0
            x: L10n.rtl ? 46 - width : parent.width - 46
            y: root.topInset + 14
            width: 18; height: 18; radius: 9
            color: Brand.navActive
            PlainLabel { lineHeight: 1; anchors.centerIn: parent; text: root.controller ? RtlHelper.formatNumber(L10n.localeName, root.controller.ticketBadge) : ""; color: Brand.onLime; font.pixelSize: TextSize.tiny; font.weight: Font.Bold }
        }
    }

    Settings.SupportDebugLogs { id: debugLogs; feedback: root.feedback }
    SupportNavBar {
        id: hubBar
        objectName: "hubNavBar"
        x: 20
        width: parent.width - 40
        y: parent.height - height - 24
        activeTab: "help"
        showSearch: true
        searchHint: L10n.searchArticles
        onTabChanged: function(tab) { root.controller.chooseTab(tab); }
        onDebugLogsRequested: debugLogs.open()
        onSearchChanged: function(text) { root.controller.search(text); }
    }
}
