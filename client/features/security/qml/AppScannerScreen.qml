pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Security

// The app scanner over its AppScannerController: the hero with the run, then the figures, the
// filter and the verdict cards, or how it works and what it detects. Every run sends the sample
// app list, never this computer's programs, and the screen says so.
SecurityPage {
    id: root
    objectName: "appScannerScreen"
    property AppShell shell: null
    property AppScannerController controller: shell ? SecurityFeature.createAppScannerController(shell, root) : null
    readonly property bool ready: controller !== null
    readonly property bool scanning: ready && controller.isScanning
    readonly property bool hasResults: ready && controller.hasResults
    readonly property bool threats: ready && controller.threatCount > 0
    readonly property color tone: !scanning && hasResults && threats ? Brand.danger : Brand.navActive
    title: L10n.appScanner
    iconAsset: TintedIcon.path("shield")
    trailingIcon: TintedIcon.path("history")
    onBack: if (root.shell) root.shell.leavePage()
    onTrailingTapped: if (root.ready) root.controller.comingSoon("scanHistoryComingSoon")
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Connections {
        target: root.controller
        function onMessageShown(message) { root.say(message, "info"); }
    }
    Component { id: detailSheet; AppDetailSheet {} }
    // An entry of the sort menu, in the accent colour while it is the order in force.
    component SortEntry: MenuItem {
        property int entry: 0
        // No order without a controller.
        property appSortOption none
        readonly property appSortOption option: root.ready ? root.controller.sortOptions[entry] : none
        objectName: "appSort_" + option.value
        text: option.label
        icon.source: "qrc:/" + TintedIcon.path(option.icon)
        icon.color: option.current ? Brand.navActive : Brand.ink
        onTriggered: root.controller.sortBy = option.value
    }

    SecurityDemoNotice {}

    GlassCard {
        objectName: "appScannerHero"
        width: parent.width
        borderColor: Brand.withOpacity(root.scanning || !root.threats ? Brand.navActive : Brand.danger, root.scanning ? 0.5 : (root.threats ? 0.5 : 0.3))
        Column {
            width: parent.width
            spacing: 12
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 120; height: 120
                SecurityArc {
                    anchors.fill: parent
                    visible: root.scanning
                    progress: root.ready ? root.controller.scanProgress : 0
                    color: Brand.navActive
                    RotationAnimation on rotation { running: root.scanning; from: 0; to: 360; duration: 2000; loops: Animation.Infinite }
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 96; height: 96; radius: 48
                    color: Brand.withOpacity(root.tone, 0.2)
                    SequentialAnimation on scale {
                        running: !root.scanning
                        loops: Animation.Infinite
                        NumberAnimation { from: 1.0; to: 1.15; duration: 1500; easing.type: Easing.InOutQuad }
                        NumberAnimation { from: 1.15; to: 1.0; duration: 1500; easing.type: Easing.InOutQuad }
                    }
                    AppIcon {
                        anchors.centerIn: parent
                        size: 44
                        color: root.tone
                        source: TintedIcon.path(root.scanning ? "radar" : (!root.hasResults ? "shield" : (root.threats ? "warning_triangle" : "shield_check")))
                    }
                }
            }
            AppText {
                objectName: "appScannerTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                color: root.tone
                font.pixelSize: TextSize.headline
                font.weight: Font.Bold
                text: root.scanning ? L10n.text(root.controller.scanStatusKey)
                    : (!root.hasResults ? L10n.readyToScan : L10n.sampleResult(root.threats ? L10n.nThreatsFound(root.controller.threatCount) : L10n.allAppsSafe))
            }
            Column {
                width: parent.width
                spacing: 8
                visible: root.scanning
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: root.ready && root.controller.currentApp.length > 0 ? L10n.scanningApp(root.controller.currentApp) : ""; color: Brand.muted; font.pixelSize: TextSize.footnote }
                Rectangle {
                    width: parent.width; height: 6; radius: 3
                    color: Brand.border
                    Rectangle {
                        width: parent.width * (root.ready ? root.controller.scanProgress : 0); height: 6; radius: 3
                        gradient: Gradient { orientation: Gradient.Horizontal; GradientStop { position: 0; color: Brand.navActive } GradientStop { position: 1; color: Brand.brandPink } }
                    }
                }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: root.ready ? root.controller.progressText : ""; color: Brand.muted; font.pixelSize: TextSize.small }
            }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; visible: !root.scanning; text: root.ready ? root.controller.summaryText : ""; color: Brand.muted; font.pixelSize: TextSize.footnote }
            SecurityButton {
                objectName: "appScannerStart"
                width: parent.width
                enabled: root.ready && !root.scanning
                icon: "radar"
                label: root.scanning ? L10n.scanningDots : (root.hasResults ? L10n.scanAgainButton : L10n.startFullScan)
                onClicked: root.controller.startScan()
            }
        }
    }

    Row {
        id: figures
        width: parent.width
        spacing: 10
        visible: root.hasResults
        Repeater {
            model: root.ready ? root.controller.figures : []
            delegate: SecurityTile {
                required property securityStatTile modelData
                width: (figures.width - 20) / 3
                icon: modelData.icon
                tone: Brand.tone(Brand.dark, modelData.tone)
                value: modelData.value
                label: modelData.label
                borderColor: Brand.withOpacity(tone, 0.3)
            }
        }
    }

    GlassCard {
        width: parent.width
        padding: 10
        visible: root.hasResults
        Item {
            width: parent.width
            height: 36
            Flickable {
                anchors.left: parent.left
                anchors.right: sortButton.left
                anchors.rightMargin: 8
                height: 36
                contentWidth: chips.width
                clip: true
                flickableDirection: Flickable.HorizontalFlick
                Row {
                    id: chips
                    spacing: 8
                    Repeater {
                        model: [{ id: "all", label: L10n.all }, { id: "threats", label: L10n.threatsFilter }, { id: "malware", label: L10n.malwareFilter },
                                { id: "spyware", label: L10n.spywareFilter }, { id: "safe", label: L10n.safeFilterLabel }]
                        delegate: Rectangle {
                            id: chip
                            // A literal list of this screen's own: no C++ type names its rows.
                            required property var modelData
                            readonly property bool selected: root.ready && root.controller.selectedFilter === modelData.id
                            objectName: "appFilter_" + modelData.id
                            width: chipText.implicitWidth + 24; height: 34; radius: 17
                            color: selected ? Brand.navActive : "transparent"
                            border.color: selected ? Brand.navActive : Brand.border
                            AppText { id: chipText; anchors.centerIn: parent; text: chip.modelData.label; color: chip.selected ? Brand.contentOn(Brand.navActive) : Brand.muted; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                            MouseArea { anchors.fill: parent; onClicked: root.controller.selectedFilter = chip.modelData.id }
                        }
                    }
                }
            }
            Rectangle {
                id: sortButton
                objectName: "appSort"
                anchors.right: parent.right
                width: sortText.implicitWidth + 40; height: 34; radius: 17
                color: Brand.faint
                AppIcon { id: sortIcon; x: 10; anchors.verticalCenter: parent.verticalCenter; source: TintedIcon.path(root.ready && root.controller.sortBy === "name" ? "document" : "warning_triangle"); size: 14; color: Brand.navActive }
                AppText { id: sortText; anchors.left: sortIcon.right; anchors.leftMargin: 6; anchors.verticalCenter: parent.verticalCenter; text: root.ready && root.controller.sortBy === "name" ? L10n.nameSort : L10n.riskLevelSort; color: Brand.navActive; font.pixelSize: TextSize.small }
                MouseArea { anchors.fill: parent; onClicked: sortMenu.open() }
                Menu {
                    id: sortMenu
                    objectName: "appSortMenu"
                    // Under the button, its end on the button's end in either direction.
                    x: L10n.rtl ? 0 : sortButton.width - width
                    y: sortButton.height + 6
                    SortEntry { entry: 0 }
                    SortEntry { entry: 1 }
                }
            }
        }
    }

    Column {
        objectName: "appResults"
        width: parent.width
        spacing: 10
        visible: root.hasResults
        Column {
            width: parent.width
            spacing: 8
            topPadding: 20
            visible: root.ready && root.controller.results.length === 0
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: TintedIcon.path("search_off"); size: 36; color: Brand.muted }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noAppsMatchFilter; color: Brand.muted; font.pixelSize: TextSize.footnote }
        }
        Repeater {
            model: root.ready ? root.controller.results : []
            delegate: AppResultCard {
                required property appScanView modelData
                width: parent.width
                entry: modelData
                onOpened: {
                    const sheet = detailSheet.createObject(root, { entry: root.controller.detail(modelData.packageName) });
                    sheet.uninstallTapped.connect(() => root.say(L10n.sampleNothingRemoved, "info"));
                }
            }
        }
    }

    GlassCard {
        width: parent.width
        visible: !root.hasResults && !root.scanning
        Column {
            width: parent.width
            spacing: 14
            SecurityCardHeader { icon: "info_circle"; title: L10n.howItWorks }
            SecurityListRow { icon: "widget"; title: L10n.packageAnalysis; description: L10n.packageAnalysisDesc }
            SecurityListRow { icon: "lock"; title: L10n.permissionScan; description: L10n.permissionScanDesc }
            SecurityListRow { icon: "eye"; title: L10n.behaviorDetection; description: L10n.behaviorDetectionDesc }
            SecurityListRow { icon: "database"; title: L10n.threatDatabase; description: L10n.threatDatabaseDesc }
        }
    }

    Column {
        width: parent.width
        spacing: 12
        visible: !root.hasResults && !root.scanning
        AppText { text: L10n.detectionCapabilities; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
        Grid {
            id: capabilities
            width: parent.width
            columns: 2
            spacing: 12
            Repeater {
                model: [{ icon: "bug", title: L10n.malwareLabel, subtitle: L10n.trojansVirusesRansomware, tone: "danger" },
                        { icon: "eye", title: L10n.spywareLabel, subtitle: L10n.trackingKeyloggers, tone: "magenta" },
                        { icon: "user_check", title: L10n.stalkerwareLabel, subtitle: L10n.monitoringApps, tone: "magenta" },
                        { icon: "shield", title: L10n.riskyApps, subtitle: L10n.permissionAbuse, tone: "accent" }]
                delegate: GlassCard {
                    id: capability
                    // A literal list of this screen's own: no C++ type names its rows.
                    required property var modelData
                    width: (capabilities.width - 12) / 2
                    padding: 14
                    borderColor: Brand.withOpacity(Brand.tone(Brand.dark, modelData.tone), 0.3)
                    Column {
                        width: parent.width
                        spacing: 6
                        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: TintedIcon.path(capability.modelData.icon); size: 24; color: Brand.tone(Brand.dark, capability.modelData.tone) }
                        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: capability.modelData.title; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.Bold; elide: Text.ElideRight }
                        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: capability.modelData.subtitle; color: Brand.muted; font.pixelSize: TextSize.small; wrapMode: Text.WordWrap; maximumLineCount: 12 }
                    }
                }
            }
        }
    }
}
