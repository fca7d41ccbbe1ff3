pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The read-only help page on bridge mode: seven cards of texts from BridgeHelpContent in the
// current language. Only the open questions live here, while the page is shown.
Item {
    id: root
    objectName: "bridgeHelpScreen"
    // On a route the page asks the shell for its texts and leaves through it; tests hand them in.
    property AppShell shell: null
    property var content: shell ? shell.createBridgeHelpContent(root) : null
    property real topInset: 0
    property real bottomInset: 0
    signal back()
    onBack: if (root.shell) root.shell.leavePage()
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.content; property: "language"; value: L10n.localeName; when: root.content !== null }
    readonly property bool ready: content !== null
    readonly property color success: Brand.navActive

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; visible: !Brand.dark }

    component SectionTitle: Row {
        id: section
        property string icon: ""
        property string title: ""
        spacing: 10
        AppIcon { anchors.verticalCenter: parent.verticalCenter; source: section.icon; size: 20; color: root.success }
        AppText { anchors.verticalCenter: parent.verticalCenter; text: section.title; font.pixelSize: 17; font.weight: Font.Bold }
    }
    component Paragraph: AppText {
        width: parent ? parent.width : 0
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        font.pixelSize: 13
        color: Brand.text2
    }
    component IconTile: Rectangle {
        id: tile
        property string icon: ""
        width: 40; height: 40; radius: 12
        color: Brand.withOpacity(root.success, 0.14)
        AppIcon { anchors.centerIn: parent; source: tile.icon; size: 20; color: root.success }
    }
    component HelpCard: GlassCard {
        id: card
        default property alias items: column.data
        width: parent ? parent.width : 0
        height: column.implicitHeight + 40
        Column { id: column; width: parent.width; spacing: 12 }
    }

    Flickable {
        objectName: "bridgeHelpBody"
        anchors.fill: parent
        anchors.topMargin: header.height + 12
        contentHeight: cards.implicitHeight + root.bottomInset + 32
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        Column {
            id: cards
            x: 20
            width: parent.width - 40
            spacing: 20

            HelpCard {
                objectName: "bridgeHelpOverview"
                Row {
                    width: parent.width
                    spacing: 12
                    IconTile { icon: "assets/icons/hub.svg" }
                    Column {
                        width: parent.width - 52
                        AppText { width: parent.width; text: L10n.bridgeHelpWhatIsBridgeMode; font.pixelSize: 17; font.weight: Font.Bold }
                        AppText { width: parent.width; text: L10n.bridgeHelpAdvancedCensorship; font.pixelSize: 12; color: root.success }
                    }
                }
                Paragraph { text: L10n.bridgeHelpOverviewParagraph1 }
                Paragraph { text: L10n.bridgeHelpOverviewParagraph2 }
            }

            HelpCard {
                objectName: "bridgeHelpWhenToUse"
                SectionTitle { icon: "assets/icons/quiz.svg"; title: L10n.bridgeHelpWhenToUse }
                Repeater {
                    model: root.ready ? root.content.useCases : []
                    delegate: Row {
                        id: useCase
                        required property var modelData
                        width: parent ? parent.width : 0
                        spacing: 12
                        IconTile { icon: useCase.modelData.icon }
                        Column {
                            width: parent.width - 52
                            AppText { width: parent.width; text: useCase.modelData.title; font.pixelSize: 14; font.weight: Font.DemiBold }
                            Paragraph { text: useCase.modelData.description; font.pixelSize: 12 }
                        }
                    }
                }
            }

            HelpCard {
                objectName: "bridgeHelpHowItWorks"
                SectionTitle { icon: "assets/icons/cable.svg"; title: L10n.bridgeHelpHowItWorks }
                Repeater {
                    model: root.ready ? root.content.steps : []
                    delegate: Row {
                        id: step
                        required property var modelData
                        width: parent ? parent.width : 0
                        spacing: 12
                        Rectangle {
                            width: 30; height: 30; radius: 15
                            color: Brand.withOpacity(root.success, 0.18)
                            AppText { anchors.centerIn: parent; text: String(step.modelData.number); font.weight: Font.Bold; color: root.success }
                        }
                        Column {
                            width: parent.width - 42
                            AppText { width: parent.width; text: step.modelData.title; font.pixelSize: 14; font.weight: Font.DemiBold }
                            Paragraph { text: step.modelData.description; font.pixelSize: 12 }
                        }
                    }
                }
            }

            HelpCard {
                objectName: "bridgeHelpConnectionFlow"
                SectionTitle { icon: "assets/icons/branching_paths.svg"; title: L10n.bridgeHelpConnectionFlow }
                Row {
                    id: flow
                    width: parent.width
                    readonly property real nodeWidth: (width - 3 * 20) / 4
                    Repeater {
                        model: [
                            { icon: "assets/icons/smartphone.svg", label: L10n.bridgeHelpYourDevice, strong: false },
                            { icon: "assets/icons/hub.svg", label: L10n.bridgeHelpBridgeServer, strong: true },
                            { icon: "assets/icons/globe.svg", label: L10n.bridgeHelpExitServer, strong: false },
                            { icon: "assets/icons/world.svg", label: L10n.bridgeHelpInternet, strong: false }
                        ]
                        delegate: Row {
                            id: node
                            required property var modelData
                            required property int index
                            Item {
                                visible: node.index > 0
                                width: visible ? 20 : 0
                                height: 44
                                AppIcon {
                                    objectName: "bridgeHelpArrow" + node.index
                                    anchors.centerIn: parent
                                    source: "assets/icons/arrow_right.svg"
                                    size: 14
                                    color: Brand.withOpacity(Brand.text, 0.3)
                                }
                            }
                            Column {
                                width: flow.nodeWidth
                                spacing: 6
                                Rectangle {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    width: 44; height: 44; radius: 22
                                    color: Brand.withOpacity(root.success, node.modelData.strong ? 0.24 : 0.1)
                                    border.width: node.modelData.strong ? 2 : 0
                                    border.color: root.success
                                    AppIcon { anchors.centerIn: parent; source: node.modelData.icon; size: 20; color: node.modelData.strong ? root.success : Brand.text }
                                }
                                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: node.modelData.label; font.pixelSize: 11; color: Brand.text2 }
                            }
                        }
                    }
                }
                Rectangle {
                    width: parent.width
                    height: noteRow.implicitHeight + 20
                    radius: 12
                    color: Brand.withOpacity(root.success, 0.08)
                    Row {
                        id: noteRow
                        x: 10; y: 10
                        width: parent.width - 20
                        spacing: 8
                        AppIcon { source: "assets/icons/info_circle.svg"; size: 16; color: root.success }
                        Paragraph { width: parent.width - 24; text: L10n.bridgeHelpEncryptionNote; font.pixelSize: 12 }
                    }
                }
            }

            HelpCard {
                objectName: "bridgeHelpFaq"
                SectionTitle { icon: "assets/icons/quiz.svg"; title: L10n.bridgeHelpFaq }
                Repeater {
                    model: root.ready ? root.content.questions : []
                    delegate: Column {
                        id: question
                        required property var modelData
                        required property int index
                        property bool open: false
                        objectName: "bridgeHelpQuestion" + index
                        width: parent ? parent.width : 0
                        spacing: 8
                        Item {
                            width: parent.width
                            height: Math.max(24, questionText.implicitHeight)
                            AppText {
                                id: questionText
                                anchors.left: parent.left
                                anchors.right: expand.left
                                anchors.rightMargin: 8
                                text: question.modelData.question
                                wrapMode: Text.Wrap
                                elide: Text.ElideNone
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                            }
                            AppIcon {
                                id: expand
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                source: question.open ? "assets/icons/expand_less.svg" : "assets/icons/expand_more.svg"
                                size: 20
                                color: question.open ? root.success : Brand.text2
                            }
                            TapHandler { onTapped: question.open = !question.open }
                        }
                        Rectangle {
                            objectName: "bridgeHelpAnswer" + question.index
                            visible: question.open
                            width: parent.width
                            height: visible ? answerText.implicitHeight + 20 : 0
                            radius: 10
                            color: Brand.withOpacity(root.success, 0.06)
                            Paragraph { id: answerText; x: 10; y: 10; width: parent.width - 20; text: question.modelData.answer }
                        }
                    }
                }
            }

            HelpCard {
                objectName: "bridgeHelpTroubleshooting"
                SectionTitle { icon: "assets/icons/wrench.svg"; title: L10n.bridgeHelpTroubleshooting }
                Repeater {
                    model: root.ready ? root.content.problems : []
                    delegate: Column {
                        id: problem
                        required property var modelData
                        width: parent ? parent.width : 0
                        spacing: 6
                        Row {
                            spacing: 8
                            AppIcon { source: "assets/icons/warning_triangle.svg"; size: 16; color: Brand.pinkInk }
                            AppText { text: problem.modelData.problem; font.pixelSize: 14; font.weight: Font.DemiBold }
                        }
                        Repeater {
                            model: problem.modelData.solutions
                            delegate: Paragraph {
                                required property string modelData
                                objectName: "bridgeHelpSolution"
                                // Indented from the start of the line, the right in a right-to-left script.
                                anchors.left: parent ? parent.left : undefined
                                anchors.leftMargin: 24
                                width: problem.width - 24
                                text: modelData
                            }
                        }
                    }
                }
            }

            HelpCard {
                objectName: "bridgeHelpTips"
                SectionTitle { icon: "assets/icons/lightbulb_sparkle.svg"; title: L10n.bridgeHelpPerformanceTips }
                Repeater {
                    model: root.ready ? root.content.tips : []
                    delegate: Row {
                        id: tip
                        required property string modelData
                        width: parent ? parent.width : 0
                        spacing: 10
                        Rectangle {
                            width: 20; height: 20; radius: 10
                            color: Brand.withOpacity(root.success, 0.18)
                            AppIcon { anchors.centerIn: parent; source: "assets/icons/check_plain.svg"; size: 12; color: root.success }
                        }
                        Paragraph { width: parent.width - 30; text: tip.modelData }
                    }
                }
            }
        }
    }

    Item {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        height: root.topInset + 12 + 50
        Row {
            x: 20
            y: root.topInset + 12
            width: parent.width - 40
            spacing: 10
            GlassCard {
                objectName: "bridgeHelpBack"
                width: 50; height: 50; radius: 25; padding: 0
                tappable: true
                onTapped: root.back()
                AppIcon { x: 14; y: 14; size: 22; color: Brand.text; source: RtlHelper.getBackArrowSvg(L10n.rtl); LayoutMirroring.enabled: false }
            }
            GlassCard {
                width: parent.width - 60; height: 50; radius: 25; padding: 0
                Row {
                    x: 16
                    width: parent.width - 32
                    height: 50
                    spacing: 8
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/hub.svg"; size: 20; color: root.success }
                    AppText {
                        objectName: "bridgeHelpTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 30
                        text: L10n.bridgeHelpTitle
                        elide: Text.ElideRight
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }
}
