pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Scanner

// The page of one found device over its DeviceDetailController: the hero card, quick actions,
// network information, security, open ports, notes and tags, and the actions.
Item {
    id: root
    objectName: "deviceDetailScreen"
    property AppShell shell: null
    // The route's argument: the scanner's device record.
    property var device
    property DeviceDetailController controller: shell ? ScannerFeature.createDeviceController(shell, device, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    readonly property bool ready: controller !== null
    readonly property DeviceDetailController d: controller
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }

    // The progress sheet covers the page while the magic packet goes out.
    property var closeProgress: null
    readonly property bool waking: ready && controller.waking
    onWakingChanged: {
        if (waking && feedback) closeProgress = feedback.showGlassProgress(L10n.wakeOnLan, controller.wakingMessage);
        else if (!waking && closeProgress) {
            const close = closeProgress;
            closeProgress = null;
            close();
        }
    }
    function rename() {
        if (!feedback || !ready) return;
        const r = controller.renameDialog;
        feedback.showGlassInputDialog(r.title, r.message, r.hint, "assets/icons/tuning.svg", r.initial, r.save, r.cancel,
                                      function(text) { if (text !== undefined && root.ready) root.controller.rename(text); });
    }
    // The notes form lives while its sheet is open.
    property DeviceNotesFormController notesForm: null
    function openNotes() {
        if (!feedback || !ready) return;
        notesForm = controller.notesForm();
        if (!notesForm) return;
        const sheet = controller.notesSheet;
        feedback.showGlassFormSheet(sheet.title, sheet.subtitle, notesFormComponent, function() {
            if (root.notesForm) root.notesForm.destroy();
            root.notesForm = null;
        });
    }
    Component { id: notesFormComponent; DeviceNotesForm { form: root.notesForm } }
    // Forward: the sheet over a controller of its own, which it owns.
    function openForwardSheet() {
        if (!ready) return null;
        const sheet = forwardSheetComponent.createObject(root);
        sheet.controller = controller.createForwardSheet(sheet);
        return sheet;
    }
    Component { id: forwardSheetComponent; DevicePortForwardSheet {} }
    Connections {
        target: root.controller
        function onForwardSheetWanted() { root.openForwardSheet(); }
    }
    readonly property var sections: ready ? controller.sections : ({})

    component Tint: Rectangle {
        property string role: "accent"
        readonly property color tint: Brand.tone(Brand.dark, role)
        color: Brand.withOpacity(tint, 0.12)
    }
    component SectionTitle: AppText {
        width: parent ? parent.width : implicitWidth
        color: Brand.muted; font.pixelSize: TextSize.small; font.weight: Font.DemiBold; tracking: 0.8
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }

    Flickable {
        id: page
        objectName: "deviceDetailPage"
        anchors.fill: parent
        contentHeight: column.height + root.topInset + 120
        boundsBehavior: Flickable.DragOverBounds
        NumberAnimation on opacity { from: 0; to: 1; duration: 600; easing.type: Easing.OutCubic; running: root.ready }

        // Every repeater of the page repeats over its list's count and reads the entry by index,
        // so a changed list keeps its delegates.
        Column {
            id: column
            x: 16
            y: root.topInset + 84
            width: root.width - 32
            spacing: 14

            GlassCard {
                id: heroCard
                objectName: "deviceHero"
                width: column.width
                readonly property var h: root.ready ? root.d.hero : ({})
                Column {
                    width: parent.width
                    spacing: 10
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 84; height: 84
                        Tint {
                            id: heroIcon
                            anchors.fill: parent; radius: 42
                            role: heroCard.h.role || "grey"
                            AppIcon { anchors.centerIn: parent; source: heroCard.h.icon || ""; size: 40; color: heroIcon.tint }
                        }
                        Rectangle {
                            anchors.right: parent.right; anchors.bottom: parent.bottom
                            width: 24; height: 24; radius: 12
                            color: heroIcon.tint
                            AppIcon { anchors.centerIn: parent; source: heroCard.h.online ? "assets/icons/check_circle.svg" : "assets/icons/close_circle.svg"; size: 16; color: Brand.bg }
                        }
                    }
                    AppText { objectName: "deviceName"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: heroCard.h.name || ""; color: Brand.ink; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold; elide: Text.ElideRight }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: heroCard.h.subtitle || ""; color: Brand.muted; font.pixelSize: TextSize.footnote }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 8
                        Repeater {
                            model: (heroCard.h.badges || []).length
                            delegate: Tint {
                                id: badge
                                required property int index
                                readonly property var entry: heroCard.h.badges[index] ?? ({})
                                role: entry.role || "accent"
                                width: badgeRow.implicitWidth + 20; height: 28; radius: 14
                                Row {
                                    id: badgeRow
                                    anchors.centerIn: parent
                                    spacing: 5
                                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: badge.entry.icon ?? ""; size: 14; color: badge.tint }
                                    AppText { anchors.verticalCenter: parent.verticalCenter; text: badge.entry.label ?? ""; color: badge.tint; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                                }
                            }
                        }
                    }
                    Rectangle {
                        id: vendorChip
                        readonly property string vendor: heroCard.h.vendor || ""
                        visible: vendor.length > 0
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: vendorText.implicitWidth + 20; height: 24; radius: 12
                        color: Brand.faint
                        AppText { id: vendorText; anchors.centerIn: parent; text: vendorChip.vendor; color: Brand.muted; font.pixelSize: TextSize.small }
                    }
                }
            }

            Row {
                id: quickRow
                objectName: "deviceQuickActions"
                width: column.width
                spacing: 10
                readonly property var actions: root.ready ? root.d.quickActions : []
                Repeater {
                    model: quickRow.actions.length
                    delegate: Rectangle {
                        id: quick
                        required property int index
                        readonly property var entry: quickRow.actions[index] ?? ({})
                        objectName: "deviceQuick_" + (entry.key ?? "")
                        width: (column.width - 10 * (quickRow.actions.length - 1)) / quickRow.actions.length
                        height: 76; radius: 16
                        color: Brand.withOpacity(Brand.navActive, 0.10)
                        border.width: 1; border.color: Brand.withOpacity(Brand.navActive, 0.25)
                        Column {
                            anchors.centerIn: parent
                            spacing: 6
                            Item {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 22; height: 22
                                AppIcon { anchors.centerIn: parent; visible: !(quick.entry.busy === true); source: quick.entry.icon ?? ""; size: 22; color: Brand.navActive }
                                GlassSpinner { anchors.fill: parent; visible: quick.entry.busy === true; color: Brand.navActive }
                            }
                            AppText { anchors.horizontalCenter: parent.horizontalCenter; width: quick.width - 12; horizontalAlignment: Text.AlignHCenter; text: quick.entry.label ?? ""; color: Brand.ink; font.pixelSize: TextSize.small; elide: Text.ElideRight; maximumLineCount: 1 }
                        }
                        InkWell {
                            anchors.fill: parent; radius: 16
                            onTapped: {
                                if (!root.ready) return;
                                const key = quick.entry.key;
                                if (key === "ping") root.controller.ping();
                                else if (key === "copyIp") root.controller.copyIp();
                                else if (key === "wake") root.controller.wake();
                                else if (key === "forward") root.controller.forward();
                            }
                        }
                    }
                }
            }

            SectionTitle { objectName: "deviceSectionNetwork"; text: root.sections.network || "" }
            GlassCard {
                objectName: "deviceInfoCard"
                width: column.width
                padding: 14
                Column {
                    width: parent.width
                    spacing: 10
                    Repeater {
                        model: root.ready ? root.d.infoRows.length : 0
                        delegate: Column {
                            id: info
                            required property int index
                            readonly property var entry: root.d?.infoRows[index] ?? ({})
                            width: parent ? parent.width : 0
                            spacing: 10
                            Rectangle { visible: info.entry.divider === true; width: parent.width; height: 1; color: Brand.border }
                            Item {
                                width: parent.width; height: 40
                                ScannerTile { id: infoIcon; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; icon: info.entry.icon ?? ""; width: 36; height: 36; iconSize: 18 }
                                Column {
                                    anchors.left: infoIcon.right; anchors.leftMargin: 12
                                    anchors.right: copyButton.left; anchors.rightMargin: 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    AppText { width: parent.width; text: info.entry.label ?? ""; color: Brand.muted; font.pixelSize: TextSize.caption }
                                    AppText { width: parent.width; text: info.entry.value ?? ""; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; elide: Text.ElideRight }
                                }
                                InkWell {
                                    id: copyButton
                                    visible: info.entry.canCopy === true
                                    anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                                    width: visible ? 36 : 0; height: 36; radius: 18
                                    onTapped: if (root.ready) root.controller.copyRow(info.entry.label, info.entry.value)
                                    AppIcon { anchors.centerIn: parent; source: "assets/icons/copy.svg"; size: 16; color: Brand.muted }
                                }
                            }
                        }
                    }
                }
            }

            SectionTitle { text: root.sections.security || "" }
            GlassCard {
                id: securityCard
                objectName: "deviceSecurityCard"
                width: column.width
                readonly property var s: root.ready ? root.d.security : ({})
                Column {
                    width: parent.width
                    spacing: 12
                    Tint {
                        id: riskBanner
                        role: securityCard.s.role || "accent"
                        width: parent.width; height: 60; radius: 14
                        AppIcon { id: riskIcon; anchors.left: parent.left; anchors.leftMargin: 14; anchors.verticalCenter: parent.verticalCenter; source: securityCard.s.icon || ""; size: 26; color: riskBanner.tint }
                        Column {
                            anchors.left: riskIcon.right; anchors.leftMargin: 12; anchors.verticalCenter: parent.verticalCenter
                            AppText { objectName: "deviceRiskTitle"; text: securityCard.s.title || ""; color: Brand.tone(Brand.dark, securityCard.s.role || "accent"); font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
                            AppText { text: securityCard.s.subtitle || ""; color: Brand.muted; font.pixelSize: TextSize.small }
                        }
                    }
                    Row {
                        width: parent.width
                        spacing: 10
                        Repeater {
                            model: (securityCard.s.stats || []).length
                            delegate: ScannerStatCard {
                                required property int index
                                width: (column.width - 40 - 10) / 2
                                stat: securityCard.s.stats[index] ?? ({})
                            }
                        }
                    }
                    AppText {
                        visible: (securityCard.s.warning || "").length > 0
                        width: parent.width
                        text: securityCard.s.warning || ""
                        color: Brand.pinkInk
                        font.pixelSize: TextSize.small
                        wrapMode: Text.WordWrap
                    }
                }
            }

            SectionTitle { visible: text.length > 0; text: root.sections.ports || "" }
            GlassCard {
                objectName: "devicePortsCard"
                visible: root.ready && root.d.ports.length > 0
                width: column.width
                padding: 14
                Column {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: root.ready ? root.d.ports.length : 0
                        delegate: Item {
                            id: portRow
                            required property int index
                            readonly property var entry: root.d?.ports[index] ?? ({})
                            width: parent ? parent.width : 0
                            height: 44
                            Tint {
                                id: portBox
                                role: "warning"
                                anchors.left: parent.left
                                anchors.verticalCenter: parent.verticalCenter
                                width: 56; height: 36; radius: 10
                                AppText { anchors.centerIn: parent; text: portRow.entry.port ?? ""; color: portBox.tint; font.family: Brand.fontMono; font.pixelSize: TextSize.footnote; font.weight: Font.Bold }
                            }
                            Column {
                                anchors.left: portBox.right; anchors.leftMargin: 12
                                anchors.right: riskMark.left; anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                AppText { width: parent.width; text: portRow.entry.service ?? ""; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; elide: Text.ElideRight }
                                AppText { text: portRow.entry.detail ?? ""; color: Brand.muted; font.pixelSize: TextSize.caption }
                            }
                            Tint {
                                id: riskMark
                                role: "warning"
                                visible: portRow.entry.risky === true
                                anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                                width: visible ? 26 : 0; height: 26; radius: 13
                                AppIcon { anchors.centerIn: parent; source: "assets/icons/warning.svg"; size: 14; color: riskMark.tint }
                            }
                        }
                    }
                }
            }

            SectionTitle { text: root.sections.notes || "" }
            GlassCard {
                id: notesCard
                objectName: "deviceNotesCard"
                width: column.width
                readonly property var n: root.ready ? root.d.notesCard : ({})
                Column {
                    width: parent.width
                    spacing: 10
                    Column {
                        visible: notesCard.n.hasContent !== true
                        width: parent.width
                        spacing: 8
                        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/document.svg"; size: 30; color: Brand.inactive }
                        AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: notesCard.n.emptyText || ""; color: Brand.muted; font.pixelSize: TextSize.footnote }
                    }
                    Tint {
                        id: ipBanner
                        visible: (notesCard.n.ipWarning || "").length > 0
                        role: "warning"
                        width: parent.width; height: 36; radius: 10
                        AppText { anchors.fill: parent; anchors.margins: 10; verticalAlignment: Text.AlignVCenter; text: notesCard.n.ipWarning || ""; color: ipBanner.tint; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                    }
                    Repeater {
                        model: notesCard.n.hasContent === true ? 2 : 0
                        delegate: Column {
                            id: noteRow
                            required property int index
                            readonly property var entry: index === 0 ? { label: notesCard.n.nameLabel, value: notesCard.n.name }
                                                                         : { label: notesCard.n.notesLabel, value: notesCard.n.notes }
                            visible: entry.value.length > 0
                            width: parent ? parent.width : 0
                            AppText { text: noteRow.entry.label; color: Brand.muted; font.pixelSize: TextSize.caption }
                            AppText { width: parent.width; text: noteRow.entry.value; color: Brand.ink; font.pixelSize: TextSize.body; wrapMode: Text.WordWrap }
                        }
                    }
                    AppText { visible: (notesCard.n.tags || []).length > 0; text: notesCard.n.tagsLabel || ""; color: Brand.muted; font.pixelSize: TextSize.caption }
                    Flow {
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: (notesCard.n.tags || []).length
                            delegate: Tint {
                                id: tag
                                required property int index
                                readonly property string entry: notesCard.n.tags[index] ?? ""
                                objectName: "deviceTag" + index
                                width: tagRow.implicitWidth + 18; height: 28; radius: 14
                                Row {
                                    id: tagRow
                                    anchors.centerIn: parent
                                    spacing: 4
                                    AppText { anchors.verticalCenter: parent.verticalCenter; text: tag.entry; color: tag.tint; font.pixelSize: TextSize.small }
                                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/close_circle.svg"; size: 14; color: tag.tint }
                                }
                                InkWell { anchors.fill: parent; radius: 14; onTapped: if (root.ready) root.controller.removeTag(tag.entry) }
                            }
                        }
                    }
                    InkWell {
                        objectName: "deviceEditNotes"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: notesButton.implicitWidth + 28; height: 36; radius: 18
                        onTapped: root.openNotes()
                        Row {
                            id: notesButton
                            anchors.centerIn: parent
                            spacing: 6
                            AppIcon { anchors.verticalCenter: parent.verticalCenter; visible: notesCard.n.hasContent !== true; source: "assets/icons/add_circle.svg"; size: 16; color: Brand.navActive }
                            AppText { anchors.verticalCenter: parent.verticalCenter; text: notesCard.n.button || ""; color: Brand.navActive; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
                        }
                    }
                }
            }

            SectionTitle { text: root.sections.actions || "" }
            GlassCard {
                objectName: "deviceActionsCard"
                width: column.width
                padding: 8
                Column {
                    width: parent.width
                    Repeater {
                        model: root.ready ? root.d.actionTiles.length : 0
                        delegate: Item {
                            id: tile
                            required property int index
                            readonly property var entry: root.d?.actionTiles[index] ?? ({})
                            objectName: "deviceAction_" + (entry.key ?? "")
                            width: parent ? parent.width : 0
                            height: 60
                            ScannerTile { id: tileIcon; anchors.left: parent.left; anchors.leftMargin: 8; anchors.verticalCenter: parent.verticalCenter; icon: tile.entry.icon ?? ""; width: 40; height: 40; iconSize: 20 }
                            Column {
                                anchors.left: tileIcon.right; anchors.leftMargin: 12
                                anchors.right: arrow.left; anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                AppText { width: parent.width; text: tile.entry.title ?? ""; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; elide: Text.ElideRight }
                                AppText { width: parent.width; text: tile.entry.subtitle ?? ""; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight; maximumLineCount: 1 }
                            }
                            AppIcon { id: arrow; anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter; source: RtlHelper.getBackArrowSvg(!L10n.rtl); size: 16; color: Brand.muted }  // toward the end edge
                            InkWell {
                                anchors.fill: parent; radius: 12
                                onTapped: if (root.ready) { if (tile.entry.key === "copyMac") root.controller.copyMac(); else root.controller.copyDeviceInfo(); }
                            }
                        }
                    }
                }
            }
        }
    }

    // The header: back, the title, the guide and the rename.
    Row {
        id: header
        x: 16
        y: root.topInset + 12
        width: root.width - 32
        spacing: 10
        GlassCircleButton {
            objectName: "deviceBack"
            width: 48; height: 48
            iconAsset: RtlHelper.getBackArrowSvg(L10n.rtl)
            onClicked: if (root.ready) root.controller.back()
        }
        GlassContainer {
            width: header.width - 58
            height: 48
            radius: 24
            padding: 0
            AppIcon { id: laptop; anchors.left: parent.left; anchors.leftMargin: 16; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/computer.svg"; size: 20; color: Brand.navActive }
            AppText {
                objectName: "deviceTitle"
                anchors.left: laptop.right; anchors.leftMargin: 10
                anchors.right: guide.left; anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: root.ready ? root.d.title : ""
                color: Brand.ink
                font.pixelSize: TextSize.subtitle
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            InkWell {
                id: guide
                objectName: "deviceGuide"
                anchors.right: edit.left; anchors.verticalCenter: parent.verticalCenter
                width: 38; height: 38; radius: 19
                onTapped: if (root.feedback && root.ready) root.feedback.showGlassGuide(root.controller.guideSections, L10n.deviceDetailsGuide, 0.7, 0.9)
                AppIcon { anchors.centerIn: parent; source: "assets/icons/question_circle.svg"; size: 20; color: Brand.ink }
            }
            InkWell {
                id: edit
                objectName: "deviceRename"
                anchors.right: parent.right; anchors.rightMargin: 6; anchors.verticalCenter: parent.verticalCenter
                width: 38; height: 38; radius: 19
                onTapped: root.rename()
                AppIcon { anchors.centerIn: parent; source: "assets/icons/tuning.svg"; size: 20; color: Brand.ink }
            }
        }
    }
}
