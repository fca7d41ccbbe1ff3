pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Community

// The video tutorial catalogue over its TutorialListController: search, five category chips and
// a two-column grid of cards under a fixed header.
Item {
    id: root
    objectName: "videoTutorialListScreen"
    property AppShell shell: null
    property TutorialListController controller: shell ? CommunityFeature.createTutorialList(shell, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    readonly property bool ready: controller !== null
    readonly property string view: ready ? controller.view : "loading"
    readonly property real headerHeight: topInset + 76
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.start() }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    GlassRefreshFlickable {
        id: page
        objectName: "tutorialListPage"
        anchors.fill: parent
        contentHeight: Math.max(height + 1, content.y + content.height + 40)
        accent: Brand.brandPink
        indicatorY: root.headerHeight + 4
        refreshing: root.ready && root.controller.refreshing
        onRefreshRequested: root.controller.refresh(searchField.text)
        Column {
            id: content
            x: 16
            y: root.headerHeight + 8
            width: parent.width - 32
            spacing: 14
            GlassCard {
                width: parent.width
                height: 50
                radius: 25
                objectName: "tutorialSearchBox"
                padding: 0
                AppIcon { id: searchIcon; anchors.left: parent.left; anchors.leftMargin: 16; anchors.verticalCenter: parent.verticalCenter; size: 18; source: "assets/icons/search.svg"; color: Brand.text2 }
                TextInput {
                    id: searchField
                    objectName: "tutorialSearchField"
                    anchors.left: searchIcon.right
                    anchors.leftMargin: 10
                    anchors.right: clearButton.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    color: Brand.text
                    font.pixelSize: TextSize.callout
                    clip: true
                    cursorDelegate: Rectangle { width: 2; color: Brand.brandPink; visible: searchField.cursorVisible }
                    onAccepted: root.controller.submitSearch(text)
                    AppText { objectName: "tutorialSearchHint"; anchors.fill: parent; verticalAlignment: Text.AlignVCenter; visible: searchField.text.length === 0; text: L10n.searchTutorials; color: Brand.text3; font.pixelSize: TextSize.callout }
                }
                Item {
                    id: clearButton
                    objectName: "tutorialSearchClear"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 34; height: 34
                    visible: searchField.text.length > 0
                    AppIcon { anchors.centerIn: parent; size: 18; source: "assets/icons/close_circle.svg"; color: Brand.text2 }
                    TapHandler { onTapped: { searchField.clear(); root.controller.clearSearch(); } }
                }
            }
            ListView {
                objectName: "tutorialCategoryChips"
                width: parent.width
                height: 36
                orientation: ListView.Horizontal
                spacing: 8
                clip: true
                model: root.ready ? root.controller.categoryChips : []
                delegate: Rectangle {
                    id: chip
                    required property tutorialCategoryChip modelData
                    required property int index
                    objectName: "tutorialCategoryChip" + index
                    readonly property bool lime: modelData.lime
                    height: 36
                    width: chipText.implicitWidth + 28
                    radius: 18
                    color: !modelData.selected ? Brand.glassFill : lime ? Brand.navActivePill : Brand.brandPink
                    border.width: 1
                    border.color: modelData.selected ? (lime ? Brand.navActive : Brand.brandPink) : Brand.glassBorder
                    AppText { id: chipText; anchors.centerIn: parent; text: chip.modelData.label; color: !chip.modelData.selected ? Brand.text : chip.lime ? Brand.navActive : "white"; font.pixelSize: TextSize.footnote; font.weight: chip.modelData.selected ? Font.DemiBold : Font.Normal }
                    InkWell { anchors.fill: parent; radius: 18; onTapped: root.controller.selectCategory(chip.index) }
                }
            }
            Item {
                width: parent.width
                height: Math.max(page.height - root.headerHeight - 160, 240)
                visible: root.view !== "grid"
                GlassSpinner { anchors.centerIn: parent; width: 32; height: 32; color: Brand.brandPink; visible: root.view === "loading" }
                Column {
                    objectName: "tutorialEmpty"
                    anchors.centerIn: parent
                    width: parent.width
                    spacing: 10
                    visible: root.view === "empty"
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 80; height: 80; radius: 40
                        color: Brand.withOpacity(Brand.brandPink, 0.15)
                        AppIcon { anchors.centerIn: parent; size: 38; source: "assets/icons/play_circle.svg"; color: Brand.pinkInk }
                    }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.noTutorialsFound; color: Brand.text; font.pixelSize: TextSize.subtitle; font.weight: Font.DemiBold }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.tryAdjustingSearchOrCategory; color: Brand.text2; font.pixelSize: TextSize.body; wrapMode: Text.Wrap }
                }
            }
            // Two lines of a card's title as the language's script draws them (Persian's lines are
            // taller): the cards make room for them above the pills.
            AppText {
                id: titleLines
                visible: false
                text: "M\nM"
                maximumLineCount: 2
                font.pixelSize: TextSize.footnote
                font.weight: Font.DemiBold
            }
            Grid {
                id: grid
                objectName: "tutorialGrid"
                visible: root.view === "grid"
                width: parent.width
                columns: 2
                columnSpacing: 12
                rowSpacing: 12
                Repeater {
                    model: root.ready ? root.controller.tutorials : []
                    delegate: GlassCard {
                        id: card
                        required property tutorialCard modelData
                        required property int index
                        objectName: "tutorialCard" + index
                        // Not the column's id: inside a GlassCard, `content` names the card's own children.
                        width: (grid.width - grid.columnSpacing) / 2
                        height: thumb.height + 8 + titleLines.implicitHeight + 8 + 22 + 10
                        padding: 0
                        radius: 16
                        tappable: true
                        onTapped: root.controller.openTutorial(card.modelData.id)
                        Item {
                            id: thumb
                            width: parent.width
                            height: width * 9 / 16
                            clip: true
                            Rectangle {
                                width: parent.width
                                height: parent.height + 16
                                radius: 16
                                gradient: Gradient {
                                    orientation: Gradient.Horizontal
                                    GradientStop { position: 0; color: Brand.brandPink }
                                    GradientStop { position: 1; color: Brand.pinkInk }
                                }
                            }
                            Rectangle {
                                anchors.centerIn: parent
                                width: 40; height: 40; radius: 20
                                color: Brand.mediaPlaceholderMark
                                visible: picture.status !== Image.Ready
                                AppIcon { anchors.centerIn: parent; size: 22; source: "assets/icons/play.svg"; color: "white" }
                            }
                            Image {
                                id: picture
                                objectName: "thumbnail"
                                anchors.fill: parent
                                source: card.modelData.thumbnail
                                fillMode: Image.PreserveAspectCrop
                                asynchronous: true
                                // Decoded no wider than twice the widest card, not at the picture's own size.
                                sourceSize.width: 800
                                visible: status === Image.Ready
                            }
                            Rectangle {
                                anchors.fill: parent
                                gradient: Gradient {
                                    GradientStop { position: 0.5; color: "transparent" }
                                    GradientStop { position: 1; color: Brand.mediaScrim }
                                }
                            }
                            Rectangle {
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                anchors.margins: 8
                                height: 20
                                width: durationText.implicitWidth + 10
                                radius: 6
                                color: Brand.mediaScrimDeep
                                AppText { id: durationText; objectName: "duration"; anchors.centerIn: parent; text: card.modelData.duration; color: "white"; font.pixelSize: TextSize.caption; font.weight: Font.DemiBold }
                            }
                            Rectangle {
                                visible: card.modelData.downloaded
                                x: 8; y: 8
                                width: 22; height: 22; radius: 11
                                color: Brand.lime
                                AppIcon { anchors.centerIn: parent; size: 14; source: "assets/icons/check.svg"; color: Brand.onLime }
                            }
                        }
                        AppText { objectName: "title"; x: 10; y: thumb.height + 8; width: parent.width - 20; text: card.modelData.title; color: Brand.text; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight }
                        Row {
                            objectName: "pills"
                            anchors.left: parent.left
                            anchors.leftMargin: 10
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: 10
                            spacing: 6
                            Rectangle {
                                height: 22
                                width: viewsRow.implicitWidth + 12
                                radius: 11
                                color: Brand.withOpacity(Brand.navActive, 0.15)
                                Row { id: viewsRow; anchors.centerIn: parent; spacing: 3
                                    AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 12; source: "assets/icons/eye.svg"; color: Brand.navActive }
                                    AppText { objectName: "views"; anchors.verticalCenter: parent.verticalCenter; text: card.modelData.views; color: Brand.navActive; font.pixelSize: TextSize.caption }
                                }
                            }
                            Rectangle {
                                visible: card.modelData.chapters.length > 0
                                height: 22
                                width: chaptersRow.implicitWidth + 12
                                radius: 11
                                color: Brand.withOpacity(Brand.brandPink, 0.15)
                                Row { id: chaptersRow; anchors.centerIn: parent; spacing: 3
                                    AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 12; source: "assets/icons/document.svg"; color: Brand.pinkInk }
                                    AppText { objectName: "chapters"; anchors.verticalCenter: parent.verticalCenter; text: card.modelData.chapters; color: Brand.pinkInk; font.pixelSize: TextSize.caption }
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
        title: L10n.videoTutorials
        iconAsset: "assets/icons/play_circle.svg"
        iconColor: Brand.pinkInk
        onBack: root.controller.back()
    }
}
