pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.Scanner

// The internet tab: the hero card with the external address, three figures, the speed test,
// the connectivity rows, the traceroute and three quick actions. Pulling reloads the address.
GlassPageScroller {
    id: root
    objectName: "scannerInternetTab"
    property InternetTabController controller: null
    readonly property bool ready: controller !== null
    readonly property var h: ready ? controller.hero : ({})
    contentHeight: column.height
    onDragEnded: if (pulled > 80 && controller) controller.refreshInternet()

    component Readout: Column {
        id: readout
        property var r: ({})
        readonly property color tint: Brand.tone(Brand.dark, r.role || "accent")
        spacing: 4
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 44; height: 44; radius: 22
            color: Brand.withOpacity(readout.tint, 0.14)
            AppIcon { anchors.centerIn: parent; source: readout.r.icon || ""; size: 20; color: readout.tint }
        }
        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: readout.r.value || ""; color: readout.tint; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
        // The unit on its own line: some languages spell "Mbps" out.
        AppText { anchors.horizontalCenter: parent.horizontalCenter; width: Math.min(implicitWidth, readout.width - 4); text: readout.r.unit || ""; color: readout.tint; font.pixelSize: TextSize.caption; elide: Text.ElideRight }
        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: readout.r.label || ""; color: Brand.muted; font.pixelSize: TextSize.small }
    }

    Column {
        id: column
        x: 16
        width: root.width - 32
        spacing: 14

        GlassCard {
            id: hero
            objectName: "scannerInternetHero"
            width: column.width
            readonly property color tint: Brand.tone(Brand.dark, root.h.role || "grey")
            fillColor: Brand.withOpacity(tint, 0.07)
            borderColor: Brand.withOpacity(tint, 0.3)
            Column {
                width: parent.width
                spacing: 12
                Item {
                    width: parent.width; height: 56
                    Rectangle {
                        id: globe
                        anchors.left: parent.left
                        width: 56; height: 56; radius: 28
                        color: Brand.withOpacity(hero.tint, 0.16)
                        AppIcon { anchors.centerIn: parent; source: "assets/icons/globe.svg"; size: 28; color: hero.tint }
                    }
                    Column {
                        anchors.left: globe.right; anchors.leftMargin: 14
                        anchors.right: heroRefresh.left; anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 3
                        Row {
                            spacing: 6
                            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 8; height: 8; radius: 4; color: Brand.tone(Brand.dark, root.h.statusRole || "danger") }
                            AppText { objectName: "scannerInternetStatus"; text: root.h.status || ""; color: Brand.tone(Brand.dark, root.h.statusRole || "danger"); font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold }
                        }
                        AppText { width: parent.width; text: root.h.title || ""; color: Brand.ink; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold; elide: Text.ElideRight }
                    }
                    InkWell {
                        id: heroRefresh
                        objectName: "scannerInternetRefresh"
                        anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                        width: 40; height: 40; radius: 20
                        onTapped: if (root.controller && !root.h.loading) root.controller.refreshInternet()
                        AppIcon { anchors.centerIn: parent; visible: !root.h.loading; source: "assets/icons/refresh.svg"; size: 18; color: Brand.muted }
                        GlassSpinner { anchors.centerIn: parent; visible: root.h.loading === true; width: 18; height: 18; color: Brand.muted }
                    }
                }
                Column {
                    visible: root.h.hasInfo !== true
                    width: parent.width
                    spacing: 8
                    GlassSpinner { anchors.horizontalCenter: parent.horizontalCenter; visible: root.h.loading === true; width: 32; height: 32; color: Brand.navActive }
                    AppIcon { anchors.horizontalCenter: parent.horizontalCenter; visible: root.h.loading !== true; source: "assets/icons/cloud_off.svg"; size: 32; color: Brand.inactive }
                    AppText { objectName: "scannerInternetEmpty"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: root.h.emptyText || ""; color: Brand.muted; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap }
                }
                Column {
                    visible: root.h.hasInfo === true
                    width: parent.width
                    spacing: 10
                    AppText { text: root.h.externalIpLabel || ""; color: Brand.muted; font.pixelSize: TextSize.small }
                    AppText {
                        objectName: "scannerExternalIp"
                        width: parent.width
                        text: root.h.externalIp || ""
                        color: Brand.ink
                        font.family: Brand.fontMono
                        font.pixelSize: TextSize.figure
                        font.weight: Font.Bold
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 12
                    }
                    Rectangle { width: parent.width; height: 1; color: Brand.border }
                    Row {
                        width: parent.width
                        spacing: 12
                        Repeater {
                            model: [
                                { label: root.h.ispLabel || "", value: root.h.isp || "", icon: "" },
                                { label: root.h.locationLabel || "", value: root.h.location || "", icon: "assets/icons/location.svg" }
                            ]
                            delegate: Column {
                                id: fact
                                required property var modelData
                                width: (column.width - 40 - 12) / 2
                                spacing: 3
                                AppText { text: fact.modelData.label; color: Brand.muted; font.pixelSize: TextSize.small }
                                Row {
                                    width: parent.width
                                    spacing: 4
                                    AppIcon { id: pin; visible: fact.modelData.icon.length > 0; anchors.verticalCenter: parent.verticalCenter; source: fact.modelData.icon; size: 14; color: Brand.muted }
                                    AppText { width: parent.width - (pin.visible ? pin.width + 4 : 0); text: fact.modelData.value; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; elide: Text.ElideRight; maximumLineCount: 1 }
                                }
                            }
                        }
                    }
                }
            }
        }

        Row {
            width: column.width
            spacing: 10
            Repeater {
                model: root.ready ? root.controller.stats : []
                delegate: ScannerStatCard {
                    required property var modelData
                    width: (column.width - 20) / 3
                    stat: modelData
                }
            }
        }

        ScannerSectionHeader { title: root.ready ? root.controller.speedSection.title : ""; icon: root.ready ? root.controller.speedSection.icon : "" }
        GlassCard {
            id: speedCard
            objectName: "scannerSpeedCard"
            width: column.width
            readonly property var s: root.ready ? root.controller.speed : ({})
            Column {
                width: parent.width
                spacing: 14
                Row {
                    objectName: "scannerSpeedResults"
                    visible: speedCard.s.showResults === true
                    width: parent.width
                    Readout { width: (parent.width - 2) / 3; r: speedCard.s.download || ({}) }
                    Rectangle { width: 1; height: 96; color: Brand.border }
                    Readout { width: (parent.width - 2) / 3; r: speedCard.s.upload || ({}) }
                    Rectangle { width: 1; height: 96; color: Brand.border }
                    Readout { objectName: "scannerPing"; width: (parent.width - 2) / 3; r: speedCard.s.ping || ({}) }
                }
                AppText {
                    objectName: "scannerSpeedFailure"
                    visible: text.length > 0
                    width: parent.width
                    text: speedCard.s.failure || ""
                    color: Brand.danger
                    font.pixelSize: TextSize.footnote
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    elide: Text.ElideRight
                }
                BrandButton {
                    objectName: "scannerSpeedButton"
                    width: parent.width
                    height: 50
                    radius: 25
                    readonly property var b: speedCard.s.button || ({})
                    label: b.text || ""
                    iconAsset: "assets/icons/lightning.svg"
                    loading: b.busy === true
                    onClicked: if (root.controller) root.controller.runSpeedTest()
                }
            }
        }

        ScannerSectionHeader { title: root.ready ? root.controller.connectivitySection.title : ""; icon: root.ready ? root.controller.connectivitySection.icon : "" }
        GlassCard {
            id: connectivityCard
            objectName: "scannerConnectivityCard"
            width: column.width
            readonly property var c: root.ready ? root.controller.connectivity : ({})
            Column {
                width: parent.width
                spacing: 12
                Repeater {
                    model: connectivityCard.c.rows || []
                    delegate: Item {
                        id: check
                        required property var modelData
                        readonly property color tint: Brand.tone(Brand.dark, modelData.role)
                        width: parent ? parent.width : 0
                        height: 44
                        Rectangle {
                            id: badge
                            anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter
                            width: 36; height: 36; radius: 18
                            color: Brand.withOpacity(check.tint, 0.14)
                            AppIcon { anchors.centerIn: parent; source: check.modelData.icon; size: 18; color: check.tint }
                        }
                        Column {
                            anchors.left: badge.right; anchors.leftMargin: 12
                            anchors.right: chip.left; anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            AppText { width: parent.width; text: check.modelData.title; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; elide: Text.ElideRight }
                            AppText { visible: check.modelData.response.length > 0; text: check.modelData.response; color: Brand.muted; font.pixelSize: TextSize.small }
                        }
                        Rectangle {
                            id: chip
                            anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                            width: chipText.implicitWidth + 20; height: 26; radius: 13
                            color: Brand.withOpacity(check.tint, 0.14)
                            AppText { id: chipText; anchors.centerIn: parent; text: check.modelData.chip; color: check.tint; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                        }
                    }
                }
                BrandButton {
                    objectName: "scannerConnectivityButton"
                    width: parent.width
                    variant: "secondary"
                    readonly property var b: connectivityCard.c.button || ({})
                    label: b.text || ""
                    iconAsset: "assets/icons/play.svg"
                    loading: b.busy === true
                    onClicked: if (root.controller) root.controller.runConnectivityTest()
                }
            }
        }

        ScannerSectionHeader { title: root.ready ? root.controller.diagnosticsSection.title : ""; icon: root.ready ? root.controller.diagnosticsSection.icon : "" }
        GlassCard {
            id: traceCard
            objectName: "scannerTraceCard"
            width: column.width
            readonly property var t: root.ready ? root.controller.trace : ({})
            Column {
                width: parent.width
                spacing: 12
                Rectangle {
                    width: parent.width; height: 48; radius: 14
                    color: Brand.faint
                    border.width: 1; border.color: traceInput.activeFocus ? Brand.navActive : Brand.border
                    AppIcon { id: traceIcon; anchors.left: parent.left; anchors.leftMargin: 14; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/globe.svg"; size: 18; color: Brand.muted }
                    TextInput {
                        id: traceInput
                        objectName: "scannerTraceInput"
                        anchors.left: traceIcon.right; anchors.leftMargin: 10
                        anchors.right: parent.right; anchors.rightMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.controller ? root.controller.traceHost : ""
                        color: Brand.ink
                        cursorDelegate: Rectangle { width: 2; color: Brand.navActive }
                        font.pixelSize: TextSize.callout
                        clip: true
                        onTextEdited: if (root.controller) root.controller.traceHost = text
                        AppText { anchors.fill: parent; visible: traceInput.text.length === 0; text: traceCard.t.hint || ""; color: Brand.muted; font.pixelSize: TextSize.body; elide: Text.ElideRight }
                    }
                }
                BrandButton {
                    objectName: "scannerTraceButton"
                    width: parent.width
                    variant: "secondary"
                    readonly property var b: traceCard.t.button || ({})
                    label: b.text || ""
                    iconAsset: "assets/icons/route.svg"
                    loading: b.busy === true
                    enabled: b.enabled === true
                    onClicked: { traceInput.focus = false; if (root.controller) root.controller.runTraceroute(); }
                }
                Rectangle { visible: (traceCard.t.hops || []).length > 0; width: parent.width; height: 1; color: Brand.border }
                Repeater {
                    model: traceCard.t.hops || []
                    delegate: Item {
                        id: hop
                        required property var modelData
                        readonly property color tint: Brand.tone(Brand.dark, modelData.role)
                        width: parent ? parent.width : 0
                        height: 48
                        Rectangle {
                            id: hopBadge
                            anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter
                            width: 32; height: 32; radius: 16
                            color: Brand.withOpacity(hop.tint, 0.16)
                            AppText { anchors.centerIn: parent; text: hop.modelData.number; color: hop.tint; font.pixelSize: TextSize.footnote; font.weight: Font.Bold }
                        }
                        Rectangle {
                            anchors.left: hopBadge.right; anchors.leftMargin: 10
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            height: 44; radius: 12
                            color: Brand.faint
                            AppText {
                                visible: hop.modelData.timedOut
                                anchors.left: parent.left; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter
                                text: hop.modelData.text || ""
                                color: Brand.inactive
                                font.pixelSize: TextSize.footnote
                            }
                            Column {
                                visible: !hop.modelData.timedOut
                                anchors.left: parent.left; anchors.leftMargin: 12
                                anchors.right: latencyChip.left; anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                AppText { width: parent.width; text: hop.modelData.name || ""; color: Brand.ink; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold; elide: Text.ElideRight }
                                AppText { visible: (hop.modelData.ip || "").length > 0; text: hop.modelData.ip || ""; color: Brand.muted; font.family: Brand.fontMono; font.pixelSize: TextSize.caption }
                            }
                            Rectangle {
                                id: latencyChip
                                visible: !hop.modelData.timedOut
                                anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
                                readonly property color tint: Brand.tone(Brand.dark, hop.modelData.latencyRole || "accent")
                                width: latencyText.implicitWidth + 16; height: 24; radius: 12
                                color: Brand.withOpacity(tint, 0.14)
                                AppText { id: latencyText; anchors.centerIn: parent; text: hop.modelData.latency || ""; color: latencyChip.tint; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                            }
                        }
                    }
                }
            }
        }

        ScannerSectionHeader { title: root.ready ? root.controller.quickSection.title : ""; icon: root.ready ? root.controller.quickSection.icon : "" }
        Row {
            width: column.width
            spacing: 10
            Repeater {
                model: root.ready ? root.controller.quickActions : []
                delegate: Rectangle {
                    id: action
                    required property var modelData
                    objectName: "scannerInternet_" + modelData.key
                    width: (column.width - 20) / 3; height: 76; radius: 16
                    color: Brand.withOpacity(Brand.navActive, 0.10)
                    border.width: 1; border.color: Brand.withOpacity(Brand.navActive, 0.25)
                    Column {
                        anchors.centerIn: parent
                        spacing: 6
                        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: action.modelData.icon; size: 22; color: Brand.navActive }
                        AppText { anchors.horizontalCenter: parent.horizontalCenter; width: action.width - 12; horizontalAlignment: Text.AlignHCenter; text: action.modelData.label; color: Brand.ink; font.pixelSize: TextSize.small; elide: Text.ElideRight; maximumLineCount: 1 }
                    }
                    InkWell { anchors.fill: parent; radius: 16; onTapped: if (root.controller) root.controller.internetAction(action.modelData.key) }
                }
            }
        }
    }
}
