pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.Community

// One question of the feed: status pill, category, title, three tags, the author and counters.
GlassCard {
    id: root
    property communityPostCard post
    // Written here, so no C++ type names the rows.
    readonly property var counters: [
        { icon: "assets/icons/eye.svg", value: root.post.views },
        { icon: "assets/icons/chat_round.svg", value: root.post.answers },
        { icon: "assets/icons/thumb_up.svg", value: root.post.votes }
    ]
    padding: 16
    radius: 18
    tappable: true
    implicitHeight: column.implicitHeight + 32
    Column {
        id: column
        width: parent.width
        spacing: 10
        Item {
            width: parent.width
            height: 24
            // Anchored, not placed, so that a right-to-left layout moves them to the right edge.
            Row {
                anchors.left: parent.left
                spacing: 8
                Rectangle {
                    objectName: "postStatus"
                    height: 24
                    width: statusText.implicitWidth + 16
                    radius: 12
                    color: root.post.answered ? Brand.withOpacity(Brand.navActive, 0.16) : Brand.withOpacity(Brand.text2, 0.16)
                    AppText { id: statusText; anchors.centerIn: parent; text: root.post.statusLabel; font.pixelSize: TextSize.caption; font.weight: Font.DemiBold; color: root.post.answered ? Brand.navActive : Brand.text2 }
                }
                AppText { anchors.verticalCenter: parent.verticalCenter; text: root.post.categoryIcon; font.pixelSize: TextSize.callout }
            }
            AppIcon { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; visible: root.post.trending; size: 18; source: "assets/icons/fire.svg"; color: Brand.pinkInk }
        }
        AppText { width: parent.width; text: root.post.title; color: Brand.text; font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight }
        Flow {
            id: tagFlow
            width: parent.width
            spacing: 6
            visible: root.post.tags.length > 0
            // Counted and read by index, as the feed's cards are, so a new post keeps them.
            Repeater {
                model: root.post.tags.length
                delegate: CommunityTag {
                    required property int index
                    maximumWidth: tagFlow.width
                    text: root.post.tags[index] ?? ""
                }
            }
        }
        Item {
            width: parent.width
            height: 28
            Row {
                id: authorRow
                anchors.left: parent.left
                spacing: 8
                width: parent.width - counters.width - 8
                Rectangle {
                    width: 28; height: 28; radius: 14
                    color: Brand.brandPink
                    AppText { anchors.centerIn: parent; text: root.post.letter; color: "white"; font.pixelSize: TextSize.footnote; font.weight: Font.Bold }
                }
                AppText { anchors.verticalCenter: parent.verticalCenter; width: authorRow.width - 36; text: root.post.author; color: Brand.text2; font.pixelSize: TextSize.footnote; elide: Text.ElideRight }
            }
            Row {
                id: counters
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                Repeater {
                    model: root.counters.length
                    delegate: Row {
                        id: counter
                        required property int index
                        // A row of the literal above.
                        readonly property var entry: root.counters[index]
                        spacing: 4
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 15; source: counter.entry.icon; color: Brand.text2 }
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: counter.entry.value ?? ""; color: Brand.text2; font.pixelSize: TextSize.small }
                    }
                }
            }
        }
    }
}
