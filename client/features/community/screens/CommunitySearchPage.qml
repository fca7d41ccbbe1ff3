pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Community

// The full-screen community search over its CommunitySearch: a query bar with back and clear,
// then the prompt, the spinner, the no-results text or the feed's cards.
Rectangle {
    id: root
    objectName: "communitySearchPage"
    property CommunitySearch model: null
    anchors.fill: parent
    color: Brand.bg
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Component.onCompleted: field.forceActiveFocus()

    function close() { root.destroy(); }

    Row {
        id: bar
        x: 12
        y: 12
        width: parent.width - 24
        height: 48
        spacing: 8
        GlassCircleButton {
            objectName: "communitySearchBack"
            anchors.verticalCenter: parent.verticalCenter
            iconAsset: "assets/icons/" + RtlHelper.getArrowBackIos(L10n.rtl) + ".svg"
            onClicked: root.close()
        }
        Rectangle {
            width: parent.width - 96
            height: 44
            anchors.verticalCenter: parent.verticalCenter
            radius: 22
            color: Brand.glassFill
            border.width: 1
            border.color: Brand.glassBorder
            TextInput {
                id: field
                objectName: "communitySearchField"
                x: 16
                width: parent.width - 32
                anchors.verticalCenter: parent.verticalCenter
                color: Brand.text
                font.pixelSize: TextSize.callout
                clip: true
                cursorDelegate: Rectangle { width: 2; color: Brand.brandPink; visible: field.cursorVisible }
                onTextEdited: root.model.queryEdited()
                onAccepted: root.model.submit(text)
            }
        }
        GlassCircleButton {
            objectName: "communitySearchClear"
            anchors.verticalCenter: parent.verticalCenter
            iconAsset: "assets/icons/close.svg"
            onClicked: { field.clear(); root.model.clearQuery(); }
        }
    }

    readonly property string view: model ? model.view : "suggestions"
    AppText {
        objectName: "communitySearchMessage"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: root.view === "suggestions" || root.view === "enterTerm" || root.view === "noResults"
        text: root.view === "suggestions" ? L10n.searchCommunityQuestions : root.view === "enterTerm" ? L10n.enterSearchTerm : root.model ? root.model.noResultsText : ""
        color: Brand.text2
        font.pixelSize: TextSize.callout
    }
    GlassSpinner { anchors.centerIn: parent; width: 30; height: 30; color: Brand.brandPink; visible: root.view === "loading" }
    ListView {
        objectName: "communitySearchResults"
        anchors.top: bar.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: root.view === "results"
        spacing: 12
        clip: true
        model: root.view === "results" ? root.model.results : []
        delegate: CommunityPostCard {
            required property communityPostCard modelData
            required property int index
            objectName: "communitySearchResult" + index
            x: 16
            width: ListView.view.width - 32
            post: modelData
            onTapped: root.model.openPost(modelData.id)
        }
    }
}
