pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.SecurityTools

// The digital footprint over a DigitalFootprintController: the hero card with the analysis, then
// what is analysed or the results, in one scrolling column under a floating header.
Item {
    id: root
    objectName: "digitalFootprintScreen"
    property AppShell shell: null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    property DigitalFootprintController controller: DigitalFootprintController {}
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName }
    function showHelp() {
        if (root.feedback) root.feedback.open(helpSheet, {}, null);
        else helpSheet.createObject(root, {});
    }
    function showOptOutGuide() {
        if (root.feedback) root.feedback.showGlassGuide(root.controller.optOutGuide, L10n.dataRemovalGuide, 0.7, 0.9);
    }
    Component { id: helpSheet; FootprintHelpSheet {} }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    Flickable {
        id: page
        objectName: "footprintContent"
        anchors.fill: parent
        contentHeight: column.height + column.y + 40
        clip: true
        Column {
            id: column
            width: Math.min(page.width - 32, 680)
            x: (page.width - width) / 2
            y: pinnedBanner.y + pinnedBanner.height + 16
            spacing: 16

            FootprintHero { width: parent.width; controller: root.controller }

            FootprintIntro { width: parent.width; visible: root.controller.body === "intro" }

            Column {
                objectName: "footprintResults"
                width: parent.width
                spacing: 16
                visible: root.controller.body === "results"
                FootprintBreakdown { width: parent.width; tiles: root.controller.breakdown }
                ToolSectionTitle { text: L10n.categoriesLabel }
                Repeater {
                    model: root.controller.categories
                    delegate: FootprintCategoryCard {
                        required property footprintCategoryView modelData
                        required property int index
                        objectName: "category" + index
                        width: column.width
                        entry: modelData
                    }
                }
                Item {
                    width: parent.width
                    height: 36
                    ToolSectionTitle { anchors.verticalCenter: parent.verticalCenter; icon: "assets/icons/bag.svg"; tone: Brand.danger; text: L10n.dataBrokers }
                    AppText {
                        objectName: "optOutGuideLink"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.optOutGuide
                        font.pixelSize: TextSize.footnote
                        font.weight: Font.Bold
                        color: Brand.brandPink
                        MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.showOptOutGuide() }
                    }
                }
                Repeater {
                    model: root.controller.dataBrokers
                    delegate: FootprintBrokerCard {
                        required property footprintBrokerView modelData
                        required property int index
                        objectName: "broker" + index
                        width: column.width
                        entry: modelData
                    }
                }
                ToolSectionTitle { text: L10n.socialMediaAccounts }
                Grid {
                    width: parent.width
                    columns: 2
                    spacing: 10
                    Repeater {
                        model: root.controller.socialAccounts
                        delegate: FootprintAccountCard {
                            required property footprintAccountView modelData
                            width: (column.width - 10) / 2
                            entry: modelData
                        }
                    }
                }
                FootprintRecommendations { width: parent.width }
            }
        }
    }

    // The notice stays in view while results scroll beneath it.
    Rectangle {
        id: pinnedBanner
        x: column.x
        y: root.topInset + 84
        width: column.width
        height: banner.implicitHeight
        radius: banner.radius
        color: Brand.bg
        ToolBanner { id: banner; anchors.fill: parent }
    }

    GlassPillHeader {
        objectName: "footprintHeader"
        width: root.width
        topInset: root.topInset
        title: L10n.digitalFootprint
        iconAsset: "assets/icons/fingerprint.svg"
        trailingIcon: "assets/icons/question_circle.svg"
        onBack: if (root.shell) root.shell.navigator.pop()
        onTrailingTapped: root.showHelp()
    }
}
