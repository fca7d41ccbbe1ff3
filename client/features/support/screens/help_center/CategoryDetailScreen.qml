pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Support

// The articles of one help-centre category. Decisions are HelpCategoryController's.
Item {
    id: root
    objectName: "helpCategoryScreen"
    property AppShell shell: null
    property string categorySlug: ""
    property HelpCategoryController controller: shell ? SupportFeature.createHelpCategory(shell, categorySlug, root) : null
    property Item feedback: null
    property real topInset: 0
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    Component.onCompleted: if (controller) controller.start()

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent }
    GlassSpinner { objectName: "helpCategoryLoading"; anchors.centerIn: parent; visible: root.controller !== null && root.controller.view === "loading" }
    Column {
        objectName: "helpCategoryEmpty"
        visible: root.controller !== null && root.controller.view === "empty"
        anchors.centerIn: parent
        width: parent.width - 40
        spacing: 12
        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 44; source: "assets/icons/file_text.svg"; color: Brand.text2 }
        PlainLabel { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noArticlesInCategory; font.pixelSize: TextSize.callout }
        GlassOutlineButton {
            objectName: "helpCategoryContact"
            anchors.horizontalCenter: parent.horizontalCenter
            label: L10n.contactSupport
            iconAsset: "assets/icons/chat_round_dots.svg"
            tint: Brand.navActive
            onClicked: root.controller.contactSupport()
        }
    }
    Flickable {
        objectName: "helpCategoryList"
        visible: root.controller !== null && root.controller.view === "articles"
        anchors.fill: parent
        contentHeight: Math.max(height + 1, column.implicitHeight + 82 + root.topInset + 30)
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        onDragEnded: if (contentY < -72 && root.controller) root.controller.start()
        Column {
            id: column
            x: 20
            y: 82 + root.topInset
            width: parent.width - 40
            spacing: 12
            Repeater {
                model: root.controller && root.controller.view === "articles" ? root.controller.articles : []
                delegate: GlassCard {
                    id: articleCard
                    required property helpArticleRow modelData
                    required property int index
                    objectName: "helpCategoryArticle" + index
                    width: column.width
                    height: articleColumn.implicitHeight + 32
                    padding: 16
                    tappable: true
                    onTapped: root.controller.openArticle(articleCard.modelData.slug)
                    Column {
                        id: articleColumn
                        width: parent.width
                        spacing: 6
                        Row {
                            width: parent.width
                            spacing: 8
                            PlainLabel { width: parent.width - 24; text: articleCard.modelData.title; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight }
                            AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; source: "assets/icons/chevron_right.svg"; color: Brand.text2 }
                        }
                        PlainLabel { width: parent.width; visible: articleCard.modelData.summary.length > 0; text: articleCard.modelData.summary; color: Brand.text2; font.pixelSize: TextSize.footnote; maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight }
                        Row {
                            spacing: 14
                            Row {
                                spacing: 4
                                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 14; source: "assets/icons/timer.svg"; color: Brand.text2 }
                                PlainLabel { anchors.verticalCenter: parent.verticalCenter; text: articleCard.modelData.minutes; color: Brand.text2; font.pixelSize: TextSize.small }
                            }
                            Row {
                                objectName: "helpCategoryHelpful"
                                visible: articleCard.modelData.helpful.length > 0
                                spacing: 4
                                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 14; source: "assets/icons/check_circle.svg"; color: Brand.navActive }
                                PlainLabel { anchors.verticalCenter: parent.verticalCenter; text: articleCard.modelData.helpful; color: Brand.navActive; font.pixelSize: TextSize.small }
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
        title: root.controller ? root.controller.title : ""
        iconAsset: "assets/icons/help.svg"
        iconColor: Brand.navActive
        onBack: root.controller.back()
    }
}
