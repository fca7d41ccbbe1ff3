import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Support

// A help-centre article. Decisions are HelpArticleController's.
ArticleScaffold {
    id: root
    objectName: "helpArticleScreen"
    property var shell: null
    property string articleSlug: ""
    property GlassFeedbackHost feedback: null
    controller: shell ? SupportFeature.createHelpArticle(shell, articleSlug, root) : null

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    Component.onCompleted: if (controller) controller.start()
    Connections {
        target: root.controller
        function onSnackbar(message, type, durationMs) { if (root.feedback) root.feedback.showGlassSnackBar(message, type, { duration: durationMs }); }
    }

    header: GlassPillHeader {
        width: root.width
        topInset: root.topInset
        title: root.controller ? root.controller.categoryName : ""
        iconAsset: "assets/icons/help.svg"
        iconColor: Brand.navActive
        trailingIcon: "assets/icons/share.svg"
        onBack: root.controller.back()
        onTrailingTapped: root.controller.share()
    }

    PlainLabel { objectName: "helpTitle"; width: parent.width; text: root.controller ? root.controller.title : ""; font.pixelSize: TextSize.headline; font.weight: Font.DemiBold; maximumLineCount: 2; wrapMode: Text.Wrap }
    Row {
        width: parent.width
        spacing: 16
        PlainLabel { objectName: "helpReadingTime"; text: root.controller ? root.controller.readingTime : ""; color: Brand.withOpacity(Brand.text2, 0.6); font.pixelSize: TextSize.small }
        PlainLabel { objectName: "helpViews"; text: root.controller ? root.controller.views : ""; color: Brand.withOpacity(Brand.text2, 0.6); font.pixelSize: TextSize.small }
        PlainLabel { objectName: "helpHelpful"; visible: text.length > 0; text: root.controller ? root.controller.helpful : ""; color: Brand.withOpacity(Brand.navActive, 0.7); font.pixelSize: TextSize.small }
    }
    GlassCard {
        objectName: "helpContent"
        width: parent.width
        height: body.implicitHeight + 32
        padding: 16
        MarkdownBody { id: body; width: parent.width; blocks: root.controller ? root.controller.blocks : [] }
    }
    TagChips { tags: root.controller ? root.controller.tags : [] }
    FeedbackCard {
        answer: root.controller ? root.controller.feedback : ""
        onAnswered: function(helpful) { root.controller.answer(helpful); }
        onContact: root.controller.openRoute("/support/chat")
    }
    StillNeedHelp { onOpen: function(route) { root.controller.openRoute(route); } }
}
