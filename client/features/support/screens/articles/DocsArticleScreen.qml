pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Support

// A documentation article. Decisions are DocsArticleController's.
ArticleScaffold {
    id: root
    objectName: "docsArticleScreen"
    property AppShell shell: null
    property string articleSlug: ""
    property GlassFeedbackHost feedback: null
    controller: shell ? SupportFeature.createDocsArticle(shell, articleSlug, root) : null
    // The scaffold knows the shared part; this screen reads its own article's fields.
    readonly property DocsArticleController article: controller as DocsArticleController
    readonly property color tint: article && article.pink ? Brand.brandPink : Brand.navActive
    readonly property color ink: article && article.pink ? Brand.pinkInk : Brand.navActive

    Binding { target: root.article; property: "language"; value: L10n.localeName; when: root.article !== null }
    Component.onCompleted: if (article) article.start()
    Connections {
        target: root.article
        function onSnackbar(message, type, durationMs) { if (root.feedback) root.feedback.showGlassSnackBar(message, type, { duration: durationMs }); }
    }

    header: GlassPillHeader {
        width: root.width
        topInset: root.topInset
        title: root.article ? root.article.title : ""
        iconAsset: "assets/icons/file_text.svg"
        iconColor: root.ink
        trailingIcon: "assets/icons/external.svg"
        trailingColor: root.ink
        onBack: root.article.back()
        onTrailingTapped: root.article.openInBrowser()
    }

    GlassCard {
        objectName: "docsHero"
        width: parent.width
        height: hero.implicitHeight + 32
        padding: 16
        Column {
            id: hero
            width: parent.width
            spacing: 12
            Row {
                spacing: 12
                Rectangle {
                    width: 44; height: 44; radius: 12
                    gradient: Gradient {
                        GradientStop { position: 0; color: root.tint }
                        GradientStop { position: 1; color: Brand.withOpacity(root.tint, 180 / 255) }
                    }
                    AppIcon { anchors.centerIn: parent; size: 22; source: root.article ? root.article.categoryIcon : ""; color: Brand.onDanger }
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: chip.implicitWidth + 20; height: 26; radius: 10
                    color: Brand.withOpacity(root.tint, 20 / 255)
                    PlainLabel { id: chip; objectName: "docsCategoryChip"; anchors.centerIn: parent; text: root.article ? root.article.categoryName : ""; color: root.ink; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                }
            }
            PlainLabel { objectName: "docsTitle"; width: parent.width; text: root.article ? root.article.title : ""; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold; maximumLineCount: 6; wrapMode: Text.Wrap }
            PlainLabel { width: parent.width; visible: text.length > 0; text: root.article ? root.article.summary : ""; color: Brand.withOpacity(Brand.text2, 200 / 255); font.pixelSize: TextSize.body; maximumLineCount: 6; wrapMode: Text.Wrap }
        }
    }
    Item {
        width: parent.width
        height: 28
        Rectangle {
            anchors.left: parent.left
            width: readRow.implicitWidth + 20; height: 28; radius: 10
            color: Brand.withOpacity(root.tint, 15 / 255)
            Row { id: readRow; anchors.centerIn: parent; spacing: 6
                  AppIcon { size: 14; source: "assets/icons/clock_circle.svg"; color: root.ink }
                  PlainLabel { objectName: "docsReadingTime"; text: root.article ? root.article.readingTime : ""; color: root.ink; font.pixelSize: TextSize.small; font.weight: Font.Medium } }
        }
        Rectangle {
            objectName: "docsViewOnWeb"
            anchors.right: parent.right
            width: webRow.implicitWidth + 20; height: 28; radius: 10
            color: Brand.withOpacity(Brand.navActive, 12 / 255)
            Row { id: webRow; anchors.centerIn: parent; spacing: 6
                  AppIcon { size: 14; source: "assets/icons/link.svg"; color: Brand.navActive }
                  PlainLabel { text: L10n.viewOnWeb; color: Brand.navActive; font.pixelSize: TextSize.small; font.weight: Font.Medium } }
            MouseArea { anchors.fill: parent; onClicked: root.article.openInBrowser() }
        }
    }
    GlassCard {
        objectName: "docsContent"
        width: parent.width
        height: body.implicitHeight + 32
        padding: 16
        MarkdownBody { id: body; width: parent.width; documentation: true; blocks: root.article ? root.article.blocks : [] }
    }
    TagChips { tags: root.article ? root.article.tags : []; ink: root.ink }
    FeedbackCard {
        answer: root.article ? root.article.feedback : ""
        ink: root.ink
        onAnswered: function(helpful) { root.article.answer(helpful); }
        onContact: root.article.openRoute("/support/chat")
    }
    Column {
        visible: root.article && root.article.related.length > 0
        width: parent.width
        spacing: 8
        PlainLabel { text: L10n.relatedArticles; font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold }
        Repeater {
            model: root.article ? root.article.related : []
            delegate: GlassCard {
                id: relatedCard
                required property supportArticleLink modelData
                required property int index
                objectName: "docsRelated" + index
                width: parent.width
                height: 60
                padding: 12
                radius: 14
                tappable: true
                onTapped: root.article.openRelated(relatedCard.modelData.slug)
                Row {
                    width: parent.width
                    spacing: 12
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 20; source: "assets/icons/file_text.svg"; color: root.ink }
                    PlainLabel { anchors.verticalCenter: parent.verticalCenter; width: parent.width - 60; text: relatedCard.modelData.title; font.pixelSize: TextSize.body; font.weight: Font.Medium; maximumLineCount: 2; wrapMode: Text.Wrap }
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 14; source: "assets/icons/chevron_right.svg"; color: root.ink }
                }
            }
        }
    }
    StillNeedHelp { onOpen: function(route) { root.article.openRoute(route); } }
}
