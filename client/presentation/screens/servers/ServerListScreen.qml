pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The servers page of the mesh tab, always embedded: the host's floating header covers the
// empty band at the top. Every decision is the controller's (ServerListController).
Item {
    id: root
    objectName: "serverListScreen"
    // Inside a shell page the list asks the shell for its controller; tests hand it in.
    property AppShell shell: null
    property ServerListController controller: shell ? shell.createServerListController(root) : null
    property real topInset: 0
    // Room a host's bar takes at the bottom.
    property real bottomInset: 0
    property Item feedback: null
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    // The list loads once the screen is up, every time it is created.
    Timer { interval: 0; running: root.controller !== null; onTriggered: root.controller.screenShown() }

    Rectangle { anchors.fill: parent; color: Brand.bg }

    function signalColor(role) {
        if (role === "accent") return Brand.lime;
        if (role === "neutral") return Brand.text2;
        if (role === "warning") return Brand.pinkInk;
        return Brand.text3;
    }
    // Delegates see only their model: each entry brings its colour and its tap.
    readonly property var chipEntries: !controller ? [] : Array.from(controller.chips).map(function(chip) {
        return { label: chip.label, selected: chip.selected, choose: function() { root.controller.chooseFilter(chip.kind); } };
    })

    Flickable {
        id: chipRow
        objectName: "serverFilterChips"
        anchors.top: parent.top
        anchors.topMargin: root.topInset + 82
        anchors.left: parent.left
        anchors.right: parent.right
        height: 40
        contentWidth: chips.width + 32
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        Row {
            id: chips
            x: 16
            spacing: 8
            Repeater {
                model: root.chipEntries
                delegate: Rectangle {
                    required property var modelData
                    required property int index
                    objectName: "serverChip" + index
                    height: 36
                    width: chipLabel.implicitWidth + 32
                    radius: 18
                    color: modelData.selected ? Brand.lime : Brand.glassFill
                    border.color: modelData.selected ? Brand.lime : Brand.glassBorder
                    Behavior on color { ColorAnimation { duration: 200 } }
                    AppText {
                        id: chipLabel
                        anchors.centerIn: parent
                        text: parent.modelData.label
                        color: parent.modelData.selected ? Brand.onLime : Brand.text
                        font.weight: parent.modelData.selected ? Font.DemiBold : Font.Normal
                        font.pixelSize: 14
                    }
                    TapHandler { onTapped: parent.modelData.choose() }
                }
            }
        }
    }

    Item {
        id: area
        anchors.top: chipRow.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        readonly property string state_: root.controller ? root.controller.listState : "loading"

        Column {
            objectName: "serverListLoading"
            anchors.centerIn: parent
            spacing: 12
            visible: area.state_ === "loading"
            GlassSpinner { anchors.horizontalCenter: parent.horizontalCenter; width: 32; height: 32 }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.loadingServers; color: Brand.text2 }
        }

        GlassCard {
            objectName: "serverListError"
            anchors.centerIn: parent
            width: parent.width - 48
            height: errorColumn.implicitHeight + 40
            visible: area.state_ === "error"
            Column {
                id: errorColumn
                width: parent.width
                spacing: 12
                AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/danger.svg"; size: 40; color: Brand.pinkInk }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.connectionError
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                }
                AppText {
                    objectName: "serverListErrorText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.controller ? root.controller.errorText : ""
                    color: Brand.text2
                }
                GlassButton {
                    objectName: "serverListRetry"
                    width: parent.width
                    height: 48
                    label: L10n.retry
                    onClicked: root.controller.retry()
                }
            }
        }

        Column {
            objectName: "serverListEmpty"
            anchors.centerIn: parent
            spacing: 12
            visible: area.state_ === "empty"
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/server.svg"; size: 48; color: Brand.text3 }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noServersFound; color: Brand.text2 }
        }

        ListView {
            id: list
            objectName: "serverList"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            bottomMargin: root.bottomInset
            visible: area.state_ === "list"
            clip: true
            spacing: 10
            model: root.controller ? root.controller.cards : null
            delegate: GlassCard {
                id: card
                required property string flag
                required property string country
                required property string location
                required property string latency
                required property string distance
                required property string signal
                required property int index
                readonly property color tone: root.signalColor(signal)
                objectName: "serverCard" + index
                width: ListView.view.width
                height: 76
                padding: 14
                tappable: true
                onTapped: root.controller.selectCard(index)
                Item {
                    anchors.fill: parent
                    Rectangle {
                        id: flagBox
                        objectName: "serverCardFlag"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: 44
                        height: 44
                        radius: 12
                        color: Brand.surface2
                        AppText {
                            anchors.centerIn: parent
                            text: card.flag
                            font.pixelSize: card.flag.length > 4 ? 12 : 22
                        }
                    }
                    Column {
                        anchors.left: flagBox.right
                        anchors.leftMargin: 12
                        anchors.right: trailing.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        AppText {
                            objectName: "serverCardCountry"
                            width: parent.width
                            elide: Text.ElideRight
                            text: card.country
                            font.pixelSize: 16
                            font.weight: Font.DemiBold
                        }
                        AppText {
                            width: parent.width
                            elide: Text.ElideRight
                            text: card.location
                            color: Brand.text2
                            font.pixelSize: 13
                        }
                    }
                    Row {
                        id: trailing
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            Row {
                                anchors.right: parent.right
                                spacing: 6
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 8
                                    height: 8
                                    radius: 4
                                    color: card.tone
                                }
                                AppText {
                                    objectName: "serverCardLatency"
                                    text: card.latency
                                    font.family: Brand.fontMono
                                    font.pixelSize: 14
                                }
                            }
                            AppText {
                                objectName: "serverCardDistance"
                                anchors.right: parent.right
                                text: card.distance
                                color: card.tone
                                font.pixelSize: 12
                            }
                        }
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            source: "assets/icons/arrow_right.svg"
                            size: 18
                            color: Brand.text2
                        }
                    }
                }
            }
        }
    }
}
