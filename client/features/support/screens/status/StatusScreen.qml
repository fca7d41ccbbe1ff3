pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Support

// The service status page. Decisions are StatusController's.
Item {
    id: root
    objectName: "statusScreen"
    property AppShell shell: null
    property StatusController controller: shell ? SupportFeature.createStatus(shell, root) : null
    property Item feedback: null
    property real topInset: 0
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    // Never written: the overall card's level until a controller is handed in.
    property statusLevelRow noLevel

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    Component.onCompleted: if (controller) controller.start()

    function toneColor(tone) {
        return tone === "pink" ? Brand.brandPink : tone === "red" ? Brand.danger : tone === "grey" ? Brand.text3 : Brand.navActive;
    }
    function inkColor(tone) {
        return tone === "pink" ? Brand.pinkInk : tone === "red" ? Brand.danger : tone === "grey" ? Brand.text3 : Brand.navActive;
    }
    component Header: PlainLabel { font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold }
    component LevelRow: GlassCard {
        id: levelRow
        property statusLevelRow entry
        width: parent ? parent.width : 0
        height: 64
        padding: 14
        Item {
            width: parent.width
            height: 36
            Rectangle { id: dot; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; width: 12; height: 12; radius: 6; color: root.toneColor(levelRow.entry.tone) }
            PlainLabel { id: levelLabel; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: levelRow.entry.label; color: root.toneColor(levelRow.entry.tone); font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
            Column {
                id: loadFigure
                anchors.right: levelLabel.left
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                visible: levelRow.entry.load.length > 0
                PlainLabel { anchors.horizontalCenter: parent.horizontalCenter; text: levelRow.entry.load; color: root.inkColor(levelRow.entry.loadTone); font.pixelSize: TextSize.footnote; font.weight: Font.Bold }
                PlainLabel { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.load; color: Brand.text2; font.pixelSize: TextSize.tiny }
            }
            Column {
                anchors.left: dot.right
                anchors.leftMargin: 12
                anchors.right: loadFigure.visible ? loadFigure.left : levelLabel.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                PlainLabel { width: parent.width; text: levelRow.entry.name; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
                PlainLabel { width: parent.width; visible: text.length > 0; text: levelRow.entry.message; color: Brand.text2; font.pixelSize: TextSize.small }
            }
        }
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent }
    GlassSpinner { anchors.centerIn: parent; visible: root.controller && root.controller.view === "loading" }
    Column {
        objectName: "statusError"
        visible: root.controller && root.controller.view === "error"
        anchors.centerIn: parent
        width: parent.width - 40
        spacing: 12
        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 48; source: "assets/icons/danger.svg"; color: Brand.text2 }
        PlainLabel { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.unableToLoadStatus; font.pixelSize: TextSize.titleLarge; font.weight: Font.DemiBold }
        PlainLabel { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.unknownError; color: Brand.text2 }
        GlassOutlineButton { anchors.horizontalCenter: parent.horizontalCenter; label: L10n.retry; tint: Brand.navActive; onClicked: root.controller.start() }
    }
    Flickable {
        visible: root.controller && root.controller.view === "status"
        anchors.fill: parent
        contentHeight: content.implicitHeight + 82 + root.topInset + 30
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        Column {
            id: content
            x: 20
            y: 82 + root.topInset
            width: parent.width - 40
            spacing: 12
            GlassCard {
                id: overallCard
                objectName: "statusOverall"
                width: parent.width
                height: 96
                padding: 16
                readonly property statusLevelRow overall: root.controller ? root.controller.overall : root.noLevel
                Row {
                    width: parent.width
                    spacing: 14
                    Rectangle {
                        width: 56; height: 56; radius: 28
                        color: Brand.withOpacity(root.toneColor(overallCard.overall.tone), 0.1)
                        AppIcon { anchors.centerIn: parent; size: 28; source: overallCard.overall.icon; color: root.toneColor(overallCard.overall.tone) }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 70
                        PlainLabel { objectName: "statusOverallLabel"; width: parent.width; text: overallCard.overall.label; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
                        PlainLabel { objectName: "statusOverallMessage"; width: parent.width; text: overallCard.overall.message; color: Brand.text2; font.pixelSize: TextSize.footnote }
                    }
                }
            }
            Header { visible: root.controller && root.controller.incidents.length > 0; text: L10n.activeIncidents }
            Repeater {
                model: root.controller ? root.controller.incidents : []
                delegate: GlassCard {
                    id: incidentCard
                    required property statusIncidentCard modelData
                    required property int index
                    objectName: "statusIncident" + index
                    width: parent.width
                    height: incident.implicitHeight + 32
                    padding: 16
                    Column {
                        id: incident
                        width: parent.width
                        spacing: 6
                        Item {
                            width: parent.width
                            height: 22
                            Rectangle {
                                anchors.left: parent.left
                                width: chipText.implicitWidth + 12; height: 22; radius: 4
                                color: Brand.withOpacity(root.inkColor(incidentCard.modelData.tone), 0.1)
                                PlainLabel { id: chipText; anchors.centerIn: parent; text: incidentCard.modelData.status; color: root.inkColor(incidentCard.modelData.tone); font.pixelSize: TextSize.caption; font.weight: Font.DemiBold }
                            }
                            PlainLabel { anchors.right: parent.right; text: incidentCard.modelData.updated; color: Brand.text2; font.pixelSize: TextSize.caption }
                        }
                        PlainLabel { width: parent.width; text: incidentCard.modelData.title; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold; maximumLineCount: 2; wrapMode: Text.Wrap }
                        PlainLabel { width: parent.width; visible: incidentCard.modelData.description.length > 0; text: incidentCard.modelData.description; color: Brand.text2; font.pixelSize: TextSize.footnote; maximumLineCount: 4; wrapMode: Text.Wrap }
                        Rectangle { visible: incidentCard.modelData.latest.length > 0; width: parent.width; height: 1; color: Brand.glassBorder }
                        PlainLabel { visible: incidentCard.modelData.latest.length > 0; text: L10n.latestUpdate; color: Brand.text2; font.pixelSize: TextSize.caption; font.weight: Font.DemiBold }
                        PlainLabel { width: parent.width; visible: incidentCard.modelData.latest.length > 0; text: incidentCard.modelData.latest; font.pixelSize: TextSize.footnote; maximumLineCount: 4; wrapMode: Text.Wrap }
                        Flow {
                            width: parent.width
                            spacing: 6
                            Repeater {
                                model: incidentCard.modelData.regions
                                delegate: Rectangle {
                                    id: regionChip
                                    required property string modelData
                                    width: regionText.implicitWidth + 12; height: 20; radius: 4
                                    color: Brand.withOpacity(Brand.text2, 0.12)
                                    PlainLabel { id: regionText; anchors.centerIn: parent; text: regionChip.modelData; font.pixelSize: TextSize.caption }
                                }
                            }
                        }
                    }
                }
            }
            Header { visible: root.controller && root.controller.components.length > 0; text: L10n.systemComponents }
            Repeater { model: root.controller ? root.controller.components : []; delegate: LevelRow { required property statusLevelRow modelData; entry: modelData } }
            Header { visible: root.controller && root.controller.regions.length > 0; text: L10n.regions }
            Repeater { model: root.controller ? root.controller.regions : []; delegate: LevelRow { required property statusLevelRow modelData; entry: modelData } }
            Header { visible: uptimeCard.visible; text: L10n.uptime90Days }
            GlassCard {
                id: uptimeCard
                objectName: "statusUptime"
                // A map: the card is shown only once its fields are there.
                readonly property var uptime: root.controller ? root.controller.uptime : ({})
                visible: uptime.uptime !== undefined
                width: parent.width
                height: 88
                padding: 16
                Row {
                    width: parent.width
                    Repeater {
                        model: [
                            { value: uptimeCard.uptime.uptime || "", label: L10n.uptime, color: Brand.navActive },
                            { value: uptimeCard.uptime.incidents || "", label: L10n.incidents, color: Brand.pinkInk },
                            { value: uptimeCard.uptime.downtime || "", label: L10n.downtime, color: Brand.danger }
                        ]
                        delegate: Column {
                            id: uptimeFigure
                            // A row of the literal above: no C++ type names it.
                            required property var modelData
                            width: parent.width / 3
                            PlainLabel { anchors.horizontalCenter: parent.horizontalCenter; text: uptimeFigure.modelData.value; color: uptimeFigure.modelData.color; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
                            PlainLabel { anchors.horizontalCenter: parent.horizontalCenter; text: uptimeFigure.modelData.label; color: Brand.text2; font.pixelSize: TextSize.small }
                        }
                    }
                }
            }
            PlainLabel { objectName: "statusLastUpdated"; anchors.horizontalCenter: parent.horizontalCenter; text: root.controller ? root.controller.lastUpdated : ""; color: Brand.text2; font.pixelSize: TextSize.caption }
        }
    }
    GlassPillHeader {
        width: parent.width
        topInset: root.topInset
        title: L10n.systemStatus
        iconAsset: "assets/icons/verified_check.svg"
        iconColor: Brand.navActive
        trailingIcon: "assets/icons/refresh.svg"
        onBack: root.controller.back()
        onTrailingTapped: root.controller.start()
    }
}
