import QtQuick
import QtQuick.Controls
import BrelmX.Ui
import BrelmX.App

// The main shell's floating bar: the tab capsule with the search and chat buttons, the search
// field that grows out of a round button, or the chat input with its send button. What it
// shows and what a tap does are MainShellController's.
Item {
    id: root
    property MainShellController controller: null
    property Item backdrop: null
    height: 60

    readonly property bool searchOpen: controller !== null && controller.searchOpen
    readonly property bool chatOpen: controller !== null && controller.chatOpen
    // 0 with the tabs, 1 with the search open; eased out on opening, in on closing.
    property real searchProgress: searchOpen ? 1 : 0
    Behavior on searchProgress {
        NumberAnimation { duration: 350; easing.type: root.searchOpen ? Easing.OutCubic : Easing.InCubic }
    }
    readonly property real gap: 10
    // Delegates see only their model: each cell brings its state and its tap. Rebuilt only
    // when the cells change, so the highlight eases from one cell to the next.
    readonly property var tabEntries: !controller ? [] : Array.from(controller.tabs).map(function(tab, i) {
        return {
            label: tab.label,
            icon: tab.icon,
            width: function() { return capsule.width / root.controller.tabs.length; },
            highlighted: function() { return root.controller.highlightedTab === i; },
            tap: function() { root.controller.selectTab(i); }
        };
    })

    onSearchOpenChanged: {
        if (searchOpen) searchField.forceActiveFocus();
        else searchField.focus = false;
    }
    onChatOpenChanged: {
        if (chatOpen) chatField.forceActiveFocus();
        else chatField.focus = false;
    }
    Connections {
        target: root.controller
        function onChatMessageSent() { chatField.focus = false; }
    }

    // The bar takes every press on it, also between its buttons: none reaches the page beneath.
    MouseArea { anchors.fill: parent }

    // The tabs, fading out as the search opens.
    Row {
        id: tabRow
        objectName: "mainShellTabRow"
        anchors.fill: parent
        spacing: root.gap
        visible: !root.chatOpen && root.searchProgress < 1
        opacity: 1 - root.searchProgress
        enabled: !root.searchOpen
        readonly property int buttons: (root.controller && root.controller.showSearch ? 1 : 0)
                                       + (root.controller && root.controller.showChatInput ? 1 : 0)

        BrandGlass {
            id: capsule
            objectName: "mainShellTabs"
            width: tabRow.width - tabRow.buttons * (60 + root.gap)
            height: 60
            radius: 30
            padding: 0
            backdrop: root.backdrop
            Row {
                width: capsule.width
                height: capsule.height
                Repeater {
                    model: root.tabEntries
                    delegate: MainShellTab {
                        required property var modelData
                        required property int index
                        objectName: "mainShellTab" + index
                        width: modelData.width()
                        height: parent ? parent.height : 0
                        label: modelData.label
                        iconAsset: modelData.icon
                        highlighted: modelData.highlighted()
                        onTapped: modelData.tap()
                    }
                }
            }
        }
        BrandGlassCircle {
            objectName: "mainShellSearchButton"
            visible: root.controller !== null && root.controller.showSearch
            diameter: 60
            backdrop: root.backdrop
            iconAsset: "assets/icons/search.svg"
            iconSize: 22
            tappable: true
            onTapped: root.controller.toggleSearch()
        }
        BrandGlassCircle {
            objectName: "mainShellChatButton"
            visible: root.controller !== null && root.controller.showChatInput
            diameter: 60
            backdrop: root.backdrop
            iconAsset: "assets/icons/chat_round_dots.svg"
            iconSize: 22
            tappable: true
            onTapped: root.controller.toggleChatInput()
        }
    }

    // The search: the lit tab's icon in a round button, then the field growing to the far edge.
    Row {
        objectName: "mainShellSearchRow"
        anchors.fill: parent
        spacing: root.gap
        visible: root.searchProgress > 0
        opacity: root.searchProgress
        // Fading out it still lies over the tabs: a tap then is the tabs'.
        enabled: root.searchOpen
        BrandGlassCircle {
            objectName: "mainShellSearchTabButton"
            diameter: 60
            backdrop: root.backdrop
            iconAsset: root.controller ? root.controller.highlightedIcon : ""
            iconColor: Brand.navActive
            iconSize: 22
            tappable: true
            onTapped: root.controller.toggleSearch()
        }
        BrandGlass {
            id: searchBox
            objectName: "mainShellSearchBox"
            width: (root.width - 60 - root.gap) * root.searchProgress
            height: 60
            radius: 30
            padding: 0
            backdrop: root.backdrop
            Row {
                x: 18
                width: searchBox.width - 36
                height: searchBox.height
                spacing: 10
                AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/search.svg"; size: 20; color: Brand.text2 }
                TextField {
                    id: searchField
                    objectName: "mainShellSearchField"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 60
                    background: null
                    placeholderText: root.controller ? root.controller.searchHint : ""
                    placeholderTextColor: Brand.text3
                    font.pixelSize: 15
                    text: root.controller ? root.controller.searchText : ""
                    onTextEdited: root.controller.setSearchText(text)
                }
                AppIcon {
                    objectName: "mainShellSearchClose"
                    anchors.verticalCenter: parent.verticalCenter
                    source: "assets/icons/close_circle.svg"
                    size: 20
                    color: Brand.text2
                    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: root.controller.toggleSearch() }
                }
            }
        }
    }

    // The chat input and its send button.
    Row {
        objectName: "mainShellChatRow"
        anchors.fill: parent
        spacing: root.gap
        visible: root.chatOpen
        BrandGlass {
            id: chatBox
            objectName: "mainShellChatBox"
            width: root.width - 60 - root.gap
            height: 60
            radius: 30
            padding: 0
            backdrop: root.backdrop
            Row {
                x: 18
                width: chatBox.width - 36
                height: chatBox.height
                spacing: 10
                AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/magic_stick_3.svg"; size: 20; color: Brand.navActive }
                TextField {
                    id: chatField
                    objectName: "mainShellChatField"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 60
                    background: null
                    placeholderText: root.controller ? root.controller.chatHint : ""
                    placeholderTextColor: Brand.text3
                    font.pixelSize: 15
                    text: root.controller ? root.controller.chatText : ""
                    onTextEdited: root.controller.setChatText(text)
                    onAccepted: root.controller.sendChatMessage()
                }
                AppIcon {
                    objectName: "mainShellChatClose"
                    anchors.verticalCenter: parent.verticalCenter
                    source: "assets/icons/close_circle.svg"
                    size: 20
                    color: Brand.text2
                    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: root.controller.toggleChatInput() }
                }
            }
        }
        BrandGlassCircle {
            objectName: "mainShellChatSend"
            diameter: 60
            backdrop: root.backdrop
            iconAsset: "assets/icons/plain_2.svg"
            iconColor: Brand.navActive
            iconSize: 22
            tappable: true
            onTapped: root.controller.sendChatMessage()
        }
    }
}
