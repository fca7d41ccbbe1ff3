import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Support

// A help-centre article. Decisions are HelpArticleController's.
ArticleScaffold {
    id: root
    objectName: "helpArticleScreen"
    property AppShell shell: null
    property string articleSlug: ""
    property GlassFeedbackHost feedback: null
    controller: shell ? SupportFeature.createHelpArticle(shell, articleSlug, root) : null
    // The scaffold knows the shared part; this screen reads its own article's fields.
    readonly property HelpArticleController article: controller as HelpArticleController

    Binding { target: root.article; property: "language"; value: L10n.localeName; when: root.article !== null }
    Component.onCompleted: if (article) article.start()
    Connections {
        target: root.article
        function onSnackbar(message, type, durationMs) { if (root.feedback) root.feedback.showGlassSnackBar(message, type, { duration: durationMs }); }
    }

    header: GlassPillHeader {
        width: root.width
        topInset: root.topInset
        title: root.article ? root.article.categoryName : ""
        iconAsset: "assets/icons/help.svg"
        iconColor: Brand.navActive
        trailingIcon: "assets/icons/share.svg"
        onBack: root.article.back()
        onTrailingTapped: root.article.share()
    }

    PlainLabel { objectName: "helpTitle"; width: parent.width; text: root.article ? root.article.title : ""; font.pixelSize: TextSize.headline; font.weight: Font.DemiBold; maximumLineCount: 2; wrapMode: Text.Wrap }
    Row {
        width: parent.width
        spacing: 16
        PlainLabel { objectName: "helpReadingTime"; text: root.article ? root.article.readingTime : ""; color: Brand.withOpacity(Brand.text2, 0.6); font.pixelSize: TextSize.small }
        PlainLabel { objectName: "helpViews"; text: root.article ? root.article.views : ""; color: Brand.withOpacity(Brand.text2, 0.6); font.pixelSize: TextSize.small }
        PlainLabel { objectName: "helpHelpful"; visible: text.length > 0; text: root.article ? root.article.helpful : ""; color: Brand.withOpacity(Brand.navActive, 0.7); font.pixelSize: TextSize.small }
    }
    GlassCard {
        objectName: "helpContent"
        width: parent.width
        height: body.implicitHeight + 32
        padding: 16
        MarkdownBody { id: body; width: parent.width; blocks: root.article ? root.article.blocks : [] }
    }
    TagChips { tags: root.article ? root.article.tags : [] }
    FeedbackCard {
        answer: root.article ? root.article.feedback : ""
        onAnswered: function(helpful) { root.article.answer(helpful); }
        onContact: root.article.openRoute("/support/chat")
    }
    StillNeedHelp { onOpen: function(route) { root.article.openRoute(route); } }
}
