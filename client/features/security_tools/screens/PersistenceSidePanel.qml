pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.SecurityTools

// The scanner's side pane: header, the scan card with its ring and button, the summary after
// a scan and the six locations with their progress.
Item {
    id: root
    property PersistenceScannerController controller: null
    signal back()
    readonly property color tone: controller.showsThreats ? Brand.danger : Brand.navActive

    Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: Brand.border }
    Row {
        id: header
        anchors.left: parent.left
        anchors.leftMargin: 16
        y: 16
        spacing: 10
        GlassCircleButton { objectName: "persistenceBack"; width: 44; height: 44; iconAsset: RtlHelper.getBackArrowSvg(L10n.rtl); onClicked: root.back() }
        Rectangle {
            width: 28; height: 28; radius: 8
            anchors.verticalCenter: parent.verticalCenter
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Brand.danger }
                GradientStop { position: 1; color: Brand.pinkInk }
            }
            AppIcon { anchors.centerIn: parent; size: 16; source: "assets/icons/shield.svg"; color: "white" }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            AppText { text: L10n.persistenceScanner; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold; color: Brand.text }
            AppText { text: L10n.desktopSecurity; font.pixelSize: TextSize.small; color: Brand.text3 }
        }
    }
    Flickable {
        anchors.top: header.bottom
        anchors.topMargin: 16
        anchors.bottom: parent.bottom
        width: parent.width - 1
        contentHeight: cards.implicitHeight + 16
        clip: true
        Column {
            id: cards
            x: 16
            width: parent.width - 32
            spacing: 12

            GlassCard {
                objectName: "scanCard"
                width: parent.width
                padding: 16
                borderColor: root.controller.scanning ? Brand.withOpacity(Brand.navActive, 0.5)
                           : root.controller.threatCount === 0 ? Brand.glassBorder : Brand.withOpacity(Brand.danger, 0.5)
                Column {
                    width: cards.width - 32
                    spacing: 12
                    Item {
                        width: parent.width
                        height: 96
                        Rectangle {
                            anchors.centerIn: parent
                            width: 90; height: 90; radius: 45
                            color: "transparent"
                            border.color: Brand.withOpacity(Brand.navActive, 0.3)
                            visible: root.controller.scanning
                            ScanArc {
                                objectName: "scanArc"
                                anchors.fill: parent
                                progress: root.controller.progress
                                color: Brand.navActive
                                RotationAnimation on rotation { from: 0; to: 360; duration: 2000; loops: Animation.Infinite; running: root.controller.scanning }
                            }
                        }
                        Rectangle {
                            id: badge
                            anchors.centerIn: parent
                            width: 70; height: 70; radius: 35
                            color: Brand.withOpacity(root.tone, 0.15)
                            property real pulse
                            scale: root.controller.scanning ? 1 : 1 + 0.05 * pulse
                            SequentialAnimation on pulse {
                                running: !root.controller.scanning
                                loops: Animation.Infinite
                                NumberAnimation { from: 0; to: 1; duration: 1500 }
                                NumberAnimation { from: 1; to: 0; duration: 1500 }
                            }
                            AppIcon {
                                anchors.centerIn: parent
                                size: 32
                                color: root.tone
                                source: root.controller.scanning ? "assets/icons/radar.svg"
                                      : root.controller.showsThreats ? "assets/icons/warning.svg" : "assets/icons/shield.svg"
                            }
                        }
                    }
                    AppText {
                        objectName: "scanStatus"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: root.controller.statusText
                        color: root.tone
                        font.pixelSize: TextSize.callout
                        font.weight: Font.Bold
                    }
                    Column {
                        width: parent.width
                        spacing: 4
                        visible: root.controller.scanning
                        Rectangle {
                            width: parent.width; height: 4; radius: 2
                            color: Brand.faint
                            Rectangle { width: parent.width * root.controller.progress; height: parent.height; radius: 2; color: Brand.navActive; x: LayoutMirroring.enabled ? parent.width - width : 0 }
                        }
                        AppText { objectName: "scanPercent"; anchors.horizontalCenter: parent.horizontalCenter; text: root.controller.percentText; color: Brand.text3; font.pixelSize: TextSize.small }
                    }
                    ToolButton {
                        objectName: "scanButton"
                        width: parent.width
                        opacity: root.controller.scanning ? 0.5 : 1
                        label: (root.controller.scanning ? "⌛ " : "▶ ") + root.controller.scanButtonText
                        onClicked: if (!root.controller.scanning) root.controller.startScan()
                    }
                }
            }

            GlassCard {
                objectName: "scanSummary"
                width: parent.width
                padding: 16
                visible: root.controller.scanComplete
                Column {
                    width: cards.width - 32
                    spacing: 12
                    Row {
                        spacing: 8
                        AppIcon { size: 18; source: "assets/icons/statistics.svg"; color: Brand.navActive }
                        AppText { text: L10n.scanSummary; font.pixelSize: TextSize.body; font.weight: Font.Bold; color: Brand.text }
                    }
                    Row {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: [
                                { id: "total", label: L10n.totalLabel, value: root.controller.totalCount, tone: Brand.navActive },
                                { id: "suspicious", label: L10n.suspiciousItems, value: root.controller.threatCount, tone: Brand.danger },
                                { id: "safe", label: L10n.safeItemsLabel, value: root.controller.totalCount - root.controller.threatCount, tone: Brand.navActive }
                            ]
                            delegate: Rectangle {
                                id: tile
                                // A row of this panel's own literal list: no C++ type names it.
                                required property var modelData
                                width: (cards.width - 32 - 16) / 3
                                height: 64
                                radius: 12
                                color: Brand.withOpacity(modelData.tone, 0.1)
                                Column {
                                    anchors.centerIn: parent
                                    AppText { objectName: "summary_" + tile.modelData.id; anchors.horizontalCenter: parent.horizontalCenter; text: root.controller.formatted(tile.modelData.value); font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold; color: tile.modelData.tone }
                                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: tile.modelData.label; font.pixelSize: TextSize.caption; color: Brand.text3 }
                                }
                            }
                        }
                    }
                }
            }

            GlassCard {
                width: parent.width
                padding: 16
                Column {
                    width: cards.width - 32
                    spacing: 10
                    Row {
                        spacing: 8
                        AppIcon { size: 18; source: "assets/icons/widget.svg"; color: Brand.navActive }
                        AppText { text: L10n.scanCategories; font.pixelSize: TextSize.body; font.weight: Font.Bold; color: Brand.text }
                    }
                    Repeater {
                        model: root.controller.categories
                        delegate: Item {
                            id: row
                            required property persistenceCategoryView modelData
                            readonly property bool lit: modelData.current || modelData.done
                            objectName: "category_" + modelData.id
                            width: cards.width - 32
                            height: 36
                            Rectangle {
                                id: tileBox
                                anchors.left: parent.left
                                anchors.verticalCenter: parent.verticalCenter
                                width: 28; height: 28; radius: 8
                                color: row.lit ? Brand.withOpacity(Brand.navActive, 0.2) : Brand.border
                                AppIcon {
                                    anchors.centerIn: parent
                                    size: 16
                                    source: row.modelData.done ? "assets/icons/check.svg" : row.modelData.icon
                                    color: row.modelData.done || row.modelData.current ? Brand.navActive : Brand.text3
                                }
                            }
                            AppText {
                                anchors.left: tileBox.right
                                anchors.leftMargin: 10
                                anchors.verticalCenter: parent.verticalCenter
                                text: row.modelData.name
                                font.pixelSize: TextSize.footnote
                                color: row.lit ? Brand.text : Brand.text3
                            }
                            GlassSpinner {
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                width: 16; height: 16
                                color: Brand.navActive
                                visible: row.modelData.current
                            }
                            AppText {
                                objectName: "categoryCount_" + row.modelData.id
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                visible: row.modelData.done && !row.modelData.current
                                text: row.modelData.countText
                                font.pixelSize: TextSize.footnote
                                font.weight: Font.Bold
                                color: row.modelData.count === 0 ? Brand.text3 : Brand.navActive
                            }
                        }
                    }
                }
            }
        }
    }
}
