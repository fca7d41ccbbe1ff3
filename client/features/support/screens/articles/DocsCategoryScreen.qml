pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Support

// The articles of one documentation category. Decisions are DocsCategoryController's.
Item {
    id: root
    objectName: "docsCategoryScreen"
    property AppShell shell: null
    property string categorySlug: ""
    property DocsCategoryController controller: shell ? SupportFeature.createDocsCategory(shell, categorySlug, root) : null
    property Item feedback: null
    property real topInset: 0
    readonly property color tint: controller && controller.pink ? Brand.brandPink : Brand.navActive
    readonly property color ink: controller && controller.pink ? Brand.pinkInk : Brand.navActive
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    Component.onCompleted: if (controller) controller.start()

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent }
    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height + 1, column.implicitHeight + 82 + root.topInset + 30)
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        Column {
            id: column
            x: 20
            y: 82 + root.topInset
            width: parent.width - 40
            spacing: 12
            PlainLabel { objectName: "docsCategoryDescription"; width: parent.width; visible: text.length > 0; text: root.controller ? root.controller.description : ""; color: Brand.text2; font.pixelSize: TextSize.body; maximumLineCount: 4; wrapMode: Text.Wrap }
            GlassSpinner { anchors.horizontalCenter: parent.horizontalCenter; visible: root.controller && root.controller.view === "loading" }
            Column {
                objectName: "docsCategoryEmpty"
                visible: root.controller && (root.controller.view === "empty" || root.controller.view === "error")
                width: parent.width
                spacing: 12
                AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 40; source: root.controller && root.controller.view === "error" ? "assets/icons/danger.svg" : "assets/icons/file_text.svg"; color: Brand.text2 }
                PlainLabel { anchors.horizontalCenter: parent.horizontalCenter; text: root.controller && root.controller.view === "error" ? root.controller.errorText : L10n.noArticlesInCategory; font.pixelSize: TextSize.callout }
                GlassOutlineButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    label: root.controller && root.controller.view === "error" ? L10n.tryAgain : L10n.backToHelp
                    tint: Brand.navActive
                    onClicked: root.controller.view === "error" ? root.controller.start() : root.controller.back()
                }
            }
            Repeater {
                model: root.controller && root.controller.view === "articles" ? root.controller.articles : []
                delegate: GlassCard {
                    id: articleCard
                    required property supportArticleLink modelData
                    required property int index
                    objectName: "docsCategoryArticle" + index
                    width: parent.width
                    height: row.implicitHeight + 32
                    padding: 16
                    tappable: true
                    onTapped: root.controller.openArticle(articleCard.modelData.slug)
                    Row {
                        id: row
                        width: parent.width
                        spacing: 12
                        Rectangle {
                            width: 40; height: 40; radius: 12
                            color: root.tint
                            AppIcon { anchors.centerIn: parent; size: 20; source: "assets/icons/file_text.svg"; color: root.controller && root.controller.pink ? Brand.onDanger : Brand.onLime }
                        }
                        Column {
                            width: parent.width - 90
                            spacing: 4
                            PlainLabel { width: parent.width; text: articleCard.modelData.title; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; maximumLineCount: 2; wrapMode: Text.Wrap }
                            PlainLabel { width: parent.width; visible: articleCard.modelData.summary.length > 0; text: articleCard.modelData.summary; color: Brand.text2; font.pixelSize: TextSize.footnote; maximumLineCount: 2; wrapMode: Text.Wrap }
                        }
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; source: "assets/icons/chevron_right.svg"; color: root.ink }
                    }
                }
            }
        }
    }
    GlassPillHeader {
        width: parent.width
        topInset: root.topInset
        title: root.controller ? root.controller.name : ""
        iconAsset: root.controller ? root.controller.icon : ""
        iconColor: root.ink
        onBack: root.controller.back()
    }
}
