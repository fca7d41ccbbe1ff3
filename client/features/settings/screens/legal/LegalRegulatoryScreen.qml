import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Settings

// The legal hub: the app's identity and version, this device's identifier, the four
// documents and the company's details, over the support bar. Decisions are LegalHubController's.
Item {
    id: root
    objectName: "legalHubScreen"
    property AppShell shell: null
    property LegalHubController controller: shell ? SettingsFeature.createLegalHub(shell, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    readonly property bool ready: controller !== null
    Component.onCompleted: if (controller) controller.start()
    Connections {
        target: root.controller
        function onSnackbar(message, type, durationMs) { if (root.feedback) root.feedback.showGlassSnackBar(message, type, { duration: durationMs }); }
        function onDebugLogsRequested() { root.openDebugLogs(); }
    }
    function openDebugLogs() { return debugLogs.open(); }
    readonly property SupportDebugLogs debugLogs: SupportDebugLogs { feedback: root.feedback; fallbackParent: root }

    readonly property color secondary: Brand.text2
    readonly property var documentEntries: [
        { icon: "assets/icons/document.svg", title: L10n.termsOfService, subtitle: L10n.usageTermsAndConditions, accent: Brand.lime, route: "/terms" },
        { icon: "assets/icons/shield.svg", title: L10n.privacyPolicy, subtitle: L10n.howWeProtectYourData, accent: Brand.lime, route: "/privacy-policy" },
        { icon: "assets/icons/warning.svg", title: L10n.noticeAndDisclaimers, subtitle: L10n.importantNotices, accent: Brand.pinkInk, route: "/notice" },
        { icon: "assets/icons/document.svg", title: L10n.thirdPartyLicenses, subtitle: L10n.openSourceAttributions, accent: Brand.pinkInk, route: "/licenses" }
    ]
    readonly property var documents: root.documentEntries.map(function(entry, i, all) {
        return Object.assign({ name: "legalDocument" + i, last: i === all.length - 1, rtl: L10n.rtl, textColor: Brand.text,
                               secondary: root.secondary,
                               open: function() { if (root.controller) root.controller.openDocument(entry.route); } }, entry);
    })

    component AccentBox: Rectangle {
        id: box
        property string icon: ""
        property color tint: Brand.lime
        width: 40; height: 40; radius: 10
        color: Brand.withOpacity(tint, 0.15)
        AppIcon { anchors.centerIn: parent; size: 20; source: box.icon; color: box.tint }
    }
    component SectionHeader: Row {
        id: heading
        property string icon: ""
        property string label: ""
        leftPadding: 4
        spacing: 8
        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 14; source: heading.icon; color: Brand.text2 }
        AppText { text: heading.label.toUpperCase(); color: Brand.text2; font.family: Brand.fontMono; font.pixelSize: TextSize.small; font.weight: Font.DemiBold; font.letterSpacing: Brand.track(1.9) }
    }
    component CompanySection: Row {
        id: company
        property string icon: ""
        property color tint: Brand.lime
        property string label: ""
        property string value: ""
        property bool isLink: false
        signal valueTapped()
        width: parent ? parent.width : 0
        spacing: 12
        AccentBox { icon: company.icon; tint: company.tint }
        Column {
            width: parent.width - 52
            spacing: 3
            AppText { text: company.label; color: Brand.text2; font.pixelSize: TextSize.caption; font.letterSpacing: Brand.track(1.2) }
            AppText {
                objectName: company.objectName + "Value"
                width: parent.width
                text: company.value
                color: company.isLink ? Brand.lime : Brand.text
                font.underline: company.isLink
                font.pixelSize: TextSize.body
                maximumLineCount: 4
                MouseArea { anchors.fill: parent; enabled: company.isLink; onClicked: company.valueTapped() }
            }
        }
    }
    component StyledDivider: Rectangle {
        width: parent ? parent.width : 0
        height: 1
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.5; color: Brand.glassBorder }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    component InfoChip: Rectangle {
        id: chip
        property string label: ""
        property string value: ""
        width: chipRow.implicitWidth + 20
        height: 28
        radius: 14
        color: Brand.dark ? Brand.panelOnDark : Brand.panelOnLight
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 6
            AppText { text: chip.label; color: Brand.text2; font.pixelSize: TextSize.small }
            AppText { objectName: chip.objectName + "Value"; text: chip.value; color: Brand.text; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
        }
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; visible: !Brand.dark }

    GlassPageScroller {
        id: flick
        objectName: "legalHubBody"
        anchors.fill: parent
        topBar: hubHeader
        bottomBar: supportBar
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        opacity: 0
        Component.onCompleted: opacity = 1
        Behavior on opacity { NumberAnimation { duration: 600; easing.type: Easing.OutCubic } }
        Column {
            id: content
            x: 20
            width: parent.width - 40
            spacing: 12

            GlassCard {
                objectName: "appIdentityCard"
                width: parent.width
                height: identity.implicitHeight + 40
                Column {
                    id: identity
                    width: parent.width
                    spacing: 8
                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        source: Brand.dark ? "qrc:/assets/logo/brand-brelm.svg" : "qrc:/assets/logo/brand-brelm-light.svg"
                        sourceSize.height: 56
                        height: 56
                        fillMode: Image.PreserveAspectFit
                    }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "BrelmVPN"; font.family: Brand.fontDisplay; font.pixelSize: TextSize.displaySmall; font.weight: Font.Bold; font.letterSpacing: Brand.track(-0.5) }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.securePrivateUnrestricted; color: root.secondary; font.pixelSize: TextSize.footnote }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: pillRow.implicitWidth + 24
                        height: 28
                        radius: 14
                        color: Brand.withOpacity(Brand.lime, 0.12)
                        Row {
                            id: pillRow
                            anchors.centerIn: parent
                            spacing: 8
                            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 6; height: 6; radius: 3; color: Brand.lime }
                            AppText { objectName: "identityVersion"; text: L10n.versionLabel + " " + (root.ready ? root.controller.appVersion : ""); font.pixelSize: TextSize.small }
                        }
                    }
                }
            }
            Item { width: 1; height: 4 }
            SectionHeader { icon: "assets/icons/info.svg"; label: L10n.about }
            GlassCard {
                width: parent.width
                height: aboutColumn.implicitHeight + 24
                padding: 12
                Column {
                    id: aboutColumn
                    width: parent.width
                    spacing: 10
                    Row {
                        width: parent.width
                        spacing: 12
                        AccentBox { icon: "assets/icons/info.svg"; tint: Brand.lime }
                        Column {
                            width: parent.width - 52
                            AppText { text: L10n.versionLabel; color: root.secondary; font.pixelSize: TextSize.small }
                            AppText { objectName: "versionValue"; width: parent.width; text: root.ready ? root.controller.versionWithBuild : ""; font.pixelSize: TextSize.body }
                        }
                    }
                    Rectangle { width: parent.width; height: 1; color: Brand.glassBorder }
                    Item {
                        objectName: "deviceIdRow"
                        width: parent.width
                        height: deviceRow.implicitHeight
                        Row {
                            id: deviceRow
                            width: parent.width
                            spacing: 12
                            AccentBox { icon: "assets/icons/smartphone.svg"; tint: Brand.pinkInk }
                            Column {
                                width: parent.width - 52 - copyPill.width - 12
                                AppText { text: L10n.deviceIdLabel; color: root.secondary; font.pixelSize: TextSize.small }
                                AppText { objectName: "deviceIdValue"; width: parent.width; text: root.ready ? root.controller.deviceId : ""; font.family: Brand.fontMono; font.pixelSize: TextSize.footnote }
                            }
                            Rectangle {
                                id: copyPill
                                anchors.verticalCenter: parent.verticalCenter
                                width: copyRow.implicitWidth + 20
                                height: 30
                                radius: 15
                                color: Brand.withOpacity(Brand.pinkInk, 0.15)
                                Row {
                                    id: copyRow
                                    anchors.centerIn: parent
                                    spacing: 6
                                    AppIcon { size: 14; source: "assets/icons/copy.svg"; color: Brand.pinkInk }
                                    AppText { text: L10n.copy; color: Brand.pinkInk; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                                }
                            }
                        }
                        MouseArea { anchors.fill: parent; onClicked: root.controller.copyDeviceId() }
                    }
                }
            }
            Item { width: 1; height: 4 }
            SectionHeader { icon: "assets/icons/document.svg"; label: L10n.legalDocuments }
            GlassCard {
                objectName: "legalDocumentsCard"
                width: parent.width
                height: documentsColumn.implicitHeight + 16
                padding: 8
                Column {
                    id: documentsColumn
                    width: parent.width
                    Repeater {
                        model: root.documents
                        delegate: Column {
                            id: documentRow
                            required property var modelData
                            width: parent ? parent.width : 0
                            Item {
                                objectName: documentRow.modelData.name
                                width: parent.width
                                height: 64
                                Rectangle {
                                    id: docBox
                                    // Anchored, not placed: a right-to-left layout mirrors it.
                                    anchors.left: parent.left
                                    anchors.leftMargin: 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 40; height: 40; radius: 10
                                    color: Brand.withOpacity(documentRow.modelData.accent, 0.15)
                                    AppIcon { anchors.centerIn: parent; size: 20; source: documentRow.modelData.icon; color: documentRow.modelData.accent }
                                }
                                Column {
                                    anchors.left: docBox.right
                                    anchors.leftMargin: 12
                                    anchors.right: chevron.left
                                    anchors.rightMargin: 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    AppText { objectName: documentRow.modelData.name + "Title"; width: parent.width; text: documentRow.modelData.title; color: documentRow.modelData.textColor; font.pixelSize: TextSize.callout; font.weight: Font.Medium }
                                    AppText { width: parent.width; text: documentRow.modelData.subtitle; color: documentRow.modelData.secondary; font.pixelSize: TextSize.small }
                                }
                                Rectangle {
                                    id: chevron
                                    anchors.right: parent.right
                                    anchors.rightMargin: 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 28; height: 28; radius: 14
                                    color: Brand.withOpacity(documentRow.modelData.accent, 0.12)
                                    AppIcon {
                                        anchors.centerIn: parent
                                        size: 16
                                        source: "assets/icons/arrow_right.svg"
                                        color: documentRow.modelData.accent
                                        transform: Scale { origin.x: 8; xScale: documentRow.modelData.rtl ? -1 : 1 }
                                        LayoutMirroring.enabled: false
                                    }
                                }
                                MouseArea { anchors.fill: parent; onClicked: documentRow.modelData.open() }
                            }
                            Rectangle { visible: !documentRow.modelData.last; x: 8; width: parent.width - 16; height: 1; color: Brand.glassBorder }
                        }
                    }
                }
            }
            Item { width: 1; height: 4 }
            SectionHeader { icon: "assets/icons/briefcase.svg"; label: L10n.companyInformation }
            GlassCard {
                objectName: "companyCard"
                width: parent.width
                height: companyColumn.implicitHeight + 40
                Column {
                    id: companyColumn
                    width: parent.width
                    spacing: 14
                    CompanySection { icon: "assets/icons/verified_check.svg"; tint: Brand.lime; label: L10n.trademark; value: L10n.brelmVpnTrademark }
                    StyledDivider {}
                    CompanySection {
                        objectName: "registeredAt"
                        icon: "assets/icons/briefcase.svg"; tint: Brand.pinkInk; label: L10n.registeredAt
                        value: L10n.ukIntellectualPropertyOffice; isLink: true
                        onValueTapped: root.controller.openTrademarkRegister()
                    }
                    InfoChip { objectName: "trademarkChip"; label: L10n.tradeMarkNo; value: root.ready ? root.controller.trademarkNumber : "" }
                    StyledDivider {}
                    CompanySection { icon: "assets/icons/copyright.svg"; tint: Brand.lime; label: L10n.copyrightLabel; value: "© " + L10n.copyrightNotice }
                    StyledDivider {}
                    CompanySection { icon: "assets/icons/map_point.svg"; tint: Brand.danger; label: L10n.registeredAddress; value: L10n.companyAddress }
                    InfoChip { label: L10n.establishedLabel; value: L10n.establishedDate }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: madeRow.implicitWidth + 24
                        height: 30
                        radius: 15
                        color: Brand.dark ? Brand.panelOnDark : Brand.panelOnLight
                        Row {
                            id: madeRow
                            anchors.centerIn: parent
                            spacing: 6
                            AppText { text: "🇬🇧" }
                            AppText { text: L10n.madeInUnitedKingdom; color: Brand.text2; font.pixelSize: TextSize.small }
                        }
                    }
                }
            }
        }
    }

    GlassPillHeader {
        id: hubHeader
        objectName: "legalHubHeader"
        width: parent.width
        topInset: root.topInset
        title: L10n.legalRegulatoryTitle
        iconAsset: "assets/icons/document.svg"
        iconColor: Brand.lime
        backdrop: flick
        onBack: if (root.controller) root.controller.back()
    }
    SupportNavBar {
        id: supportBar
        objectName: "supportNavBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        backdrop: flick
        activeTab: "legal"
        onTabChanged: function(tab) { if (root.controller) root.controller.chooseSupportTab(tab); }
        onDebugLogsRequested: if (root.controller) root.controller.chooseSupportTab("debug")
    }
}
