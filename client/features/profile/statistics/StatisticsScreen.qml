import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Profile

// The live statistics of the connection over its StatisticsScreenController: a floating header
// (back, title, refresh) over a scrolling column of the location map, the session totals, the
// speeds, the connection details and the security summary.
Item {
    id: root
    objectName: "statisticsScreen"
    // On a route the screen asks the shell for its controller; tests hand it in.
    property AppShell shell: null
    property StatisticsScreenController controller: shell ? ProfileFeature.createStatisticsController(shell, root) : null
    property real topInset: 0
    // The window's sheet host, handed to every screen; this one opens nothing.
    property GlassFeedbackHost feedback: null
    readonly property bool ready: controller !== null
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Binding { target: root.controller; property: "dark"; value: Brand.dark; when: root.ready }
    Timer { interval: 0; running: root.ready; onTriggered: root.controller.screenShown() }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    GlassPageScroller {
        id: scroller
        objectName: "statisticsScroller"
        anchors.fill: parent
        visible: root.ready
        topBar: header
        contentHeight: content.height + 32
        Column {
            id: content
            x: 16
            width: scroller.width - 32
            spacing: 12
            StatisticsMapCard {
                width: content.width
                map: root.ready ? root.controller.map : ({})
                place: root.ready ? root.controller.location : ({})
                connected: root.ready && root.controller.connected
            }
            ProfileSectionHeader { title: root.ready ? root.controller.sections[0] : "" }
            GlassCard {
                width: content.width
                padding: 12
                Grid {
                    id: cells
                    width: parent.width
                    columns: 2
                    spacing: 10
                    Repeater {
                        model: root.ready ? root.controller.sessionCells : []
                        delegate: Rectangle {
                            id: cell
                            required property var modelData
                            readonly property color tone: Brand.tone(Brand.dark, modelData.role === "accent" ? "pink" : modelData.role, Brand.ink)
                            width: parent ? (parent.width - 10) / 2 : 0
                            height: 76
                            radius: 14
                            color: Brand.withOpacity(tone, 0.08)
                            // Anchored, not placed by x, so right to left mirrors the icon with its label.
                            AppIcon {
                                id: cellIcon
                                anchors.left: parent.left; anchors.leftMargin: 12
                                anchors.top: parent.top; anchors.topMargin: 12
                                source: cell.modelData.icon; size: 16; color: cell.tone
                            }
                            AppText {
                                anchors.left: cellIcon.right; anchors.leftMargin: 6
                                anchors.right: parent.right; anchors.rightMargin: 8
                                anchors.verticalCenter: cellIcon.verticalCenter
                                horizontalAlignment: Text.AlignLeft
                                text: cell.modelData.label; color: Brand.muted; font.pixelSize: TextSize.small
                                elide: Text.ElideRight
                            }
                            AppText {
                                anchors.left: parent.left; anchors.leftMargin: 12
                                anchors.top: parent.top; anchors.topMargin: 40
                                width: cell.width - 24
                                horizontalAlignment: Text.AlignLeft
                                text: cell.modelData.value; color: Brand.ink
                                font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }
            ProfileSectionHeader { title: root.ready ? root.controller.sections[1] : "" }
            GlassCard {
                width: content.width
                padding: 16
                Column {
                    width: parent.width
                    Repeater {
                        model: root.ready ? root.controller.speedRows : []
                        delegate: StatisticsSpeedRow {}
                    }
                }
            }
            ProfileSectionHeader { title: root.ready ? root.controller.sections[2] : "" }
            GlassCard {
                width: content.width
                padding: 16
                Column {
                    objectName: "statisticsDetails"
                    width: parent.width
                    Repeater {
                        model: root.ready ? root.controller.detailRows : []
                        delegate: StatisticsValueRow {}
                    }
                }
            }
            ProfileSectionHeader { title: root.ready ? root.controller.sections[3] : "" }
            GlassCard {
                id: security
                readonly property var head: root.ready ? root.controller.securityHeader : ({})
                readonly property color tone: head.secure ? Brand.navActive : Brand.danger
                width: content.width
                padding: 16
                borderColor: Brand.withOpacity(tone, 0.4)
                Column {
                    width: parent.width
                    spacing: 8
                    Row {
                        width: parent.width
                        height: 48
                        spacing: 12
                        Rectangle {
                            width: 44; height: 44; radius: 14
                            anchors.verticalCenter: parent.verticalCenter
                            color: Brand.withOpacity(security.tone, 0.14)
                            AppIcon {
                                anchors.centerIn: parent
                                source: security.head.secure ? "assets/icons/shield_check.svg" : "assets/icons/shield_warning.svg"
                                size: 22; color: security.tone
                            }
                        }
                        Column {
                            width: parent.width - 56
                            anchors.verticalCenter: parent.verticalCenter
                            AppText {
                                objectName: "statisticsSecurityTitle"
                                width: parent.width; horizontalAlignment: Text.AlignLeft
                                text: security.head.title ?? ""; color: security.tone
                                font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold
                                elide: Text.ElideRight
                            }
                            AppText {
                                width: parent.width; horizontalAlignment: Text.AlignLeft
                                text: security.head.subtitle ?? ""; color: Brand.muted; font.pixelSize: TextSize.footnote
                                elide: Text.ElideRight
                            }
                        }
                    }
                    Column {
                        objectName: "statisticsSecurityRows"
                        width: parent.width
                        Repeater {
                            model: root.ready ? root.controller.securityRows : []
                            delegate: StatisticsValueRow {}
                        }
                    }
                }
            }
        }
    }

    Row {
        id: header
        objectName: "statisticsHeader"
        x: 16
        y: root.topInset + 12
        width: root.width - 32
        spacing: 10
        GlassCircleButton {
            objectName: "statisticsBack"
            width: 48; height: 48
            iconAsset: RtlHelper.getBackArrowSvg(L10n.rtl)
            onClicked: if (root.ready) root.controller.back()
        }
        GlassContainer {
            width: header.width - 116
            height: 48
            radius: 24
            padding: 0
            AppIcon {
                id: titleIcon
                anchors.left: parent.left; anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                source: "assets/icons/statistics.svg"; size: 20; color: Brand.navActive
            }
            AppText {
                anchors.left: titleIcon.right; anchors.leftMargin: 10
                anchors.right: parent.right; anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignLeft
                text: root.ready ? root.controller.title : ""
                color: Brand.ink
                font.pixelSize: TextSize.subtitle; font.weight: Font.Bold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        GlassCircleButton {
            objectName: "statisticsRefresh"
            width: 48; height: 48
            iconAsset: "assets/icons/refresh.svg"
            onClicked: if (root.ready) root.controller.refresh()
        }
    }
}
