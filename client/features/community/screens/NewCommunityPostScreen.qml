pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Community

// The new-question form over its NewPostController: tips, category, title, details, tags and
// the preview; Post in the header.
Item {
    id: root
    objectName: "newCommunityPostScreen"
    property AppShell shell: null
    property NewPostController controller: shell ? CommunityFeature.createNewPostScreen(shell, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    readonly property bool ready: controller !== null
    // A map: the preview is shown only once its fields are there.
    readonly property var preview: ready ? controller.preview : ({})
    readonly property bool hasPreview: preview.category !== undefined
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Connections {
        target: root.controller
        function onMessage(text, type) { if (root.feedback) root.feedback.showGlassSnackBar(text, type); }
    }
    function openGuide() {
        if (root.feedback) return root.feedback.open(markdownGuide, {}, null);
        return markdownGuide.createObject(root);
    }
    function addTag() { if (root.controller.addTag(tagField.text)) tagField.text = ""; }
    Component { id: markdownGuide; CommunityMarkdownGuide {} }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }

    Flickable {
        objectName: "newPostForm"
        anchors.fill: parent
        contentHeight: form.y + form.height + 40
        clip: true
        Column {
            id: form
            x: 16
            y: header.height + 12
            width: parent.width - 32
            spacing: 14
            GlassCard {
                width: parent.width
                height: tips.implicitHeight + 32
                padding: 16
                Column {
                    id: tips
                    width: parent.width
                    spacing: 6
                    Row {
                        spacing: 8
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 20; source: "assets/icons/lightbulb.svg"; color: Brand.pinkInk }
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.tipsForGreatQuestion; color: Brand.text; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                    }
                    Repeater {
                        model: [L10n.tipBeSpecific, L10n.tipIncludeDetails, L10n.tipCheckBefore, L10n.tipUseFormatting]
                        delegate: AppText {
                            required property string modelData
                            width: tips.width
                            text: "• " + modelData
                            color: Brand.text2
                            font.pixelSize: TextSize.footnote
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
            AppText { text: L10n.category; color: Brand.text; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: root.ready ? root.controller.categoryChips : []
                    delegate: CommunityChip {
                        required property communityChoice modelData
                        required property int index
                        objectName: "newPostCategory" + index
                        label: modelData.label
                        selected: modelData.selected
                        onTapped: root.controller.selectCategory(index)
                    }
                }
            }
            AppText { text: L10n.titleLabel; color: Brand.text; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
            CommunityTextField {
                id: titleField
                objectName: "newPostTitle"
                width: parent.width
                hint: L10n.whatIsYourQuestion
                limit: 150
                error: root.ready ? root.controller.titleError : ""
                onEdited: (text) => root.controller.setTitle(text)
            }
            Item {
                width: parent.width
                height: 30
                AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.detailsLabel; color: Brand.text; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                Row {
                    objectName: "newPostMarkdownHelp"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 16; source: "assets/icons/question_circle.svg"; color: Brand.pinkInk }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.markdown; color: Brand.pinkInk; font.pixelSize: TextSize.footnote }
                    TapHandler { onTapped: root.openGuide() }
                }
            }
            Column {
                width: parent.width
                spacing: 4
                Rectangle {
                    width: parent.width
                    height: 8 * 20 + 24
                    radius: 12
                    color: Brand.glassFill
                    border.width: 1
                    border.color: root.ready && root.controller.detailsError.length > 0 ? Brand.danger : detailsField.activeFocus ? Brand.brandPink : Brand.glassBorder
                    Flickable {
                        x: 14; y: 12
                        width: parent.width - 28
                        height: parent.height - 24
                        contentHeight: detailsField.contentHeight
                        clip: true
                        TextEdit {
                            id: detailsField
                            objectName: "newPostDetailsInput"
                            width: parent.width
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            color: Brand.text
                            font.pixelSize: TextSize.body
                            onTextChanged: if (root.ready) root.controller.setDetails(text)
                            AppText { width: parent.width; visible: detailsField.text.length === 0; text: L10n.describeYourQuestion; color: Brand.text3; font.pixelSize: TextSize.body; wrapMode: Text.Wrap }
                        }
                    }
                }
                AppText { objectName: "newPostDetailsError"; visible: text.length > 0; text: root.ready ? root.controller.detailsError : ""; color: Brand.danger; font.pixelSize: TextSize.small }
            }
            AppText { text: L10n.tagsOptional; color: Brand.text; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
            Flow {
                objectName: "newPostTags"
                width: parent.width
                spacing: 6
                visible: root.ready && root.controller.tags.length > 0
                Repeater {
                    model: root.ready ? root.controller.tags : []
                    delegate: Rectangle {
                        id: tagChip
                        required property string modelData
                        required property int index
                        objectName: "newPostTag" + index
                        height: 30
                        width: tagRow.implicitWidth + 20
                        radius: 15
                        color: Brand.withOpacity(Brand.brandPink, 0.16)
                        Row {
                            id: tagRow
                            anchors.centerIn: parent
                            spacing: 4
                            AppText { anchors.verticalCenter: parent.verticalCenter; text: tagChip.modelData; color: Brand.pinkInk; font.pixelSize: TextSize.footnote }
                            AppIcon {
                                objectName: "remove"
                                anchors.verticalCenter: parent.verticalCenter
                                size: 14
                                source: "assets/icons/close.svg"
                                color: Brand.pinkInk
                                TapHandler { onTapped: root.controller.removeTag(tagChip.index) }
                            }
                        }
                    }
                }
            }
            Row {
                objectName: "newPostTagEntry"
                visible: root.ready && root.controller.canAddTag
                width: parent.width
                spacing: 8
                CommunityTextField {
                    id: tagField
                    objectName: "newPostTagField"
                    width: parent.width - 56
                    hint: L10n.addTagAndPressEnter
                    onAccepted: root.addTag()
                }
                GlassCircleButton { objectName: "newPostAddTag"; iconAsset: "assets/icons/plus.svg"; onClicked: root.addTag() }
            }
            AppText { width: parent.width; text: L10n.popularTags; color: Brand.text3; font.pixelSize: TextSize.small; wrapMode: Text.Wrap }
            AppText { visible: root.hasPreview; text: L10n.preview; color: Brand.text; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
            GlassCard {
                objectName: "newPostPreview"
                visible: root.hasPreview
                width: parent.width
                height: previewColumn.implicitHeight + 32
                padding: 16
                Column {
                    id: previewColumn
                    width: parent.width
                    spacing: 8
                    Rectangle {
                        height: 22
                        width: previewCategory.implicitWidth + 14
                        radius: 11
                        color: Brand.withOpacity(Brand.brandPink, 0.16)
                        AppText { id: previewCategory; anchors.centerIn: parent; text: root.preview.category || ""; color: Brand.pinkInk; font.pixelSize: TextSize.caption }
                    }
                    AppText { visible: text.length > 0; width: parent.width; text: root.preview.title || ""; color: Brand.text; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold; wrapMode: Text.Wrap }
                    AppText { objectName: "newPostPreviewDetails"; visible: text.length > 0; width: parent.width; text: root.preview.details || ""; color: Brand.text2; font.pixelSize: TextSize.footnote; wrapMode: Text.Wrap }
                    Flow {
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: root.preview.tags || []
                            delegate: AppText { required property string modelData; text: modelData; color: Brand.pinkInk; font.pixelSize: TextSize.small }
                        }
                    }
                }
            }
        }
    }

    GlassFloatingHeader {
        id: header
        width: parent.width
        topInset: root.topInset
        title: L10n.askQuestion
        onBack: root.controller.back()
        Item {
            anchors.right: parent.right
            anchors.rightMargin: 16
            y: root.topInset + 8
            width: Math.max(postText.implicitWidth, 28) + 16
            height: 44
            AppText { id: postText; objectName: "newPostSubmit"; anchors.centerIn: parent; visible: !(root.ready && root.controller.submitting); text: L10n.post; color: Brand.pinkInk; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
            GlassSpinner { anchors.centerIn: parent; width: 22; height: 22; color: Brand.brandPink; visible: root.ready && root.controller.submitting }
            InkWell { anchors.fill: parent; enabled: !(root.ready && root.controller.submitting); onTapped: root.controller.submit() }
        }
    }
}
