pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Settings as Settings
import BrelmX.Support

// The help centre's home: featured articles and categories, or the search results alone.
// Decisions are HelpCenterController's.
Item {
    id: root
    objectName: "helpCenterScreen"
    property AppShell shell: null
    property HelpCenterController controller: shell ? SupportFeature.createHelpCenter(shell, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    Component.onCompleted: if (controller) controller.start()

    component IconTile: Rectangle {
        property string icon: "assets/icons/file_text.svg"
        property color tone: Brand.navActive
        width: 40; height: 40; radius: 12
        color: Brand.withOpacity(tone, 0.15)
        AppIcon { anchors.centerIn: parent; size: 20; source: parent.icon; color: parent.tone }
    }
    component MinorLine: Row {
        property string icon: ""
        property string text: ""
        spacing: 4
        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 14; source: parent.icon; color: Brand.text2 }
        PlainLabel { anchors.verticalCenter: parent.verticalCenter; text: parent.text; color: Brand.text2; font.pixelSize: TextSize.small }
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent }
    Flickable {
        id: list
        objectName: "helpCenterList"
        anchors.fill: parent
        contentHeight: Math.max(height + 1, column.implicitHeight + 82 + root.topInset + 110)
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        onDragEnded: if (contentY < -72 && root.controller) root.controller.refresh()
        GlassSpinner {
            objectName: "helpCenterRefreshing"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40 + root.topInset
            visible: root.controller !== null && root.controller.refreshing
        }
        Column {
            id: column
            x: 20
            y: 82 + root.topInset
            width: parent.width - 40
            spacing: 12

            // Search mode: the results alone.
            Repeater {
                model: root.controller && root.controller.searchMode ? root.controller.results : []
                delegate: GlassCard {
                    id: resultCard
                    required property helpArticleRow modelData
                    required property int index
                    objectName: "helpResult" + index
                    width: column.width
                    height: resultRow.implicitHeight + 32
                    padding: 16
                    tappable: true
                    onTapped: root.controller.openArticle(resultCard.modelData.slug)
                    Row {
                        id: resultRow
                        width: parent.width
                        spacing: 12
                        IconTile { tone: Brand.navActive }
                        Column {
                            width: parent.width - 40 - 16 - 24
                            spacing: 6
                            PlainLabel { width: parent.width; text: resultCard.modelData.title; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight }
                            Row {
                                spacing: 14
                                MinorLine { icon: "assets/icons/timer.svg"; text: resultCard.modelData.minutes }
                                MinorLine { icon: "assets/icons/eye.svg"; text: resultCard.modelData.views }
                            }
                        }
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; source: "assets/icons/chevron_right.svg"; color: Brand.text2 }
                    }
                }
            }
            GlassCard {
                objectName: "helpNoResults"
                visible: root.controller !== null && root.controller.searchMode && root.controller.noResults
                width: parent.width
                height: visible ? noResults.implicitHeight + 48 : 0
                padding: 24
                Column {
                    id: noResults
                    width: parent.width
                    spacing: 8
                    AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 40; source: "assets/icons/search_off.svg"; color: Brand.text2 }
                    PlainLabel { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noArticlesFoundSearch; font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold }
                    PlainLabel { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.tryDifferentKeywordsCategories; color: Brand.text2; font.pixelSize: TextSize.footnote; wrapMode: Text.Wrap }
                }
            }

            // Browse mode: the featured strip, then the categories.
            Column {
                objectName: "helpFeatured"
                visible: root.controller !== null && !root.controller.searchMode && root.controller.featured.length > 0
                width: parent.width
                spacing: 10
                Row {
                    spacing: 8
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 18; source: "assets/icons/star.svg"; color: Brand.pinkInk }
                    PlainLabel { anchors.verticalCenter: parent.verticalCenter; text: L10n.featuredArticles; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold }
                }
                ListView {
                    width: parent.width
                    // Room for two title and two summary lines in the tallest script (Persian).
                    height: 196
                    orientation: ListView.Horizontal
                    spacing: 12
                    clip: true
                    model: root.controller && !root.controller.searchMode ? root.controller.featured : []
                    delegate: GlassCard {
                        id: featuredCard
                        required property helpArticleRow modelData
                        required property int index
                        objectName: "helpFeatured" + index
                        width: 240
                        height: ListView.view.height
                        padding: 14
                        tappable: true
                        onTapped: root.controller.openArticle(featuredCard.modelData.slug)
                        Column {
                            width: parent.width
                            spacing: 8
                            Item {
                                width: parent.width
                                height: 40
                                IconTile { anchors.left: parent.left; tone: Brand.navActive }
                                Rectangle {
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: badge.implicitWidth + 16; height: 24; radius: 12
                                    color: Brand.withOpacity(Brand.pinkInk, 0.15)
                                    Row {
                                        id: badge
                                        anchors.centerIn: parent
                                        spacing: 4
                                        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 12; source: "assets/icons/star.svg"; color: Brand.pinkInk }
                                        PlainLabel { anchors.verticalCenter: parent.verticalCenter; text: L10n.featured; color: Brand.pinkInk; font.pixelSize: TextSize.caption; font.weight: Font.DemiBold }
                                    }
                                }
                            }
                            PlainLabel { width: parent.width; text: featuredCard.modelData.title; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight }
                            PlainLabel { width: parent.width; visible: featuredCard.modelData.summary.length > 0; text: featuredCard.modelData.summary; color: Brand.text2; font.pixelSize: TextSize.small; maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight }
                            MinorLine { icon: "assets/icons/timer.svg"; text: featuredCard.modelData.minutes }
                        }
                    }
                }
            }
            Column {
                objectName: "helpCategories"
                visible: root.controller !== null && !root.controller.searchMode
                width: parent.width
                spacing: 12
                GlassSpinner { anchors.horizontalCenter: parent.horizontalCenter; visible: root.controller !== null && root.controller.categoriesView === "loading" }
                GlassCard {
                    objectName: "helpNoCategories"
                    visible: root.controller !== null && root.controller.categoriesView === "empty"
                    width: parent.width
                    height: visible ? 120 : 0
                    padding: 24
                    Column {
                        anchors.centerIn: parent
                        spacing: 8
                        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 36; source: "assets/icons/document.svg"; color: Brand.text2 }
                        PlainLabel { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noCategoriesAvailable; color: Brand.text2; font.pixelSize: TextSize.callout }
                    }
                }
                PlainLabel {
                    visible: root.controller !== null && root.controller.categoriesView === "list"
                    text: L10n.browseByCategory
                    font.pixelSize: TextSize.subtitle
                    font.weight: Font.Bold
                }
                Repeater {
                    model: root.controller && root.controller.categoriesView === "list" ? root.controller.categories : []
                    delegate: GlassCard {
                        id: categoryCard
                        required property supportCategoryCard modelData
                        required property int index
                        objectName: "helpCategory" + index
                        width: column.width
                        height: categoryRow.implicitHeight + 32
                        padding: 16
                        tappable: true
                        onTapped: root.controller.openCategory(categoryCard.modelData.slug)
                        Row {
                            id: categoryRow
                            width: parent.width
                            spacing: 12
                            IconTile { icon: categoryCard.modelData.icon; tone: Brand.navActive }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 40 - countBadge.width - 16 - 36
                                spacing: 4
                                PlainLabel { width: parent.width; text: categoryCard.modelData.name; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; elide: Text.ElideRight }
                                PlainLabel { width: parent.width; visible: categoryCard.modelData.description.length > 0; text: categoryCard.modelData.description; color: Brand.text2; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                            }
                            Rectangle {
                                id: countBadge
                                anchors.verticalCenter: parent.verticalCenter
                                width: countText.implicitWidth + 16; height: 24; radius: 12
                                color: Brand.withOpacity(Brand.navActive, 0.15)
                                PlainLabel { id: countText; anchors.centerIn: parent; text: categoryCard.modelData.count; color: Brand.navActive; font.pixelSize: TextSize.caption; font.weight: Font.DemiBold }
                            }
                            AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; source: "assets/icons/chevron_right.svg"; color: Brand.text2 }
                        }
                    }
                }
            }
        }
    }
    GlassPillHeader {
        width: parent.width
        topInset: root.topInset
        title: L10n.helpAndSupport
        iconAsset: "assets/icons/help.svg"
        iconColor: Brand.navActive
        onBack: root.controller.back()
    }
    Settings.SupportDebugLogs { id: debugLogs; feedback: root.feedback }
    SupportNavBar {
        objectName: "helpCenterNavBar"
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
