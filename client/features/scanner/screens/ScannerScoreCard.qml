pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.Scanner

// The network's score: a ring that fills to the score, the grade, the band label, the at-risk
// and critical figures and the first three findings.
GlassCard {
    id: root
    objectName: "scannerScoreCard"
    property var card: ({})
    signal viewAllTapped()
    readonly property color tint: Brand.tone(Brand.dark, card.role || "accent")
    fillColor: Brand.withOpacity(tint, Brand.dark ? 0.10 : 0.06)
    borderColor: Brand.withOpacity(tint, 0.35)
    Column {
        width: parent.width
        spacing: 14
        Row {
            width: parent.width
            spacing: 16
            Item {
                id: ring
                width: 100; height: 100
                readonly property real shown: (root.card.score || 0) / 100
                Canvas {
                    anchors.fill: parent
                    property real value: ring.shown
                    onValueChanged: requestPaint()
                    onPaint: {
                        const ctx = getContext("2d");
                        ctx.reset();
                        ctx.lineWidth = 9;
                        ctx.lineCap = "round";
                        ctx.strokeStyle = Brand.withOpacity(root.tint, 0.18);
                        ctx.beginPath(); ctx.arc(50, 50, 44, 0, 2 * Math.PI); ctx.stroke();
                        if (value > 0) {
                            ctx.strokeStyle = root.tint;
                            ctx.beginPath(); ctx.arc(50, 50, 44, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * value); ctx.stroke();
                        }
                    }
                }
                Column {
                    anchors.centerIn: parent
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: Math.round(ring.shown * 100); color: root.tint; font.pixelSize: TextSize.figure; font.weight: Font.ExtraBold }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 24; height: 16; radius: 6
                        color: Brand.withOpacity(root.tint, 0.2)
                        AppText { anchors.centerIn: parent; text: root.card.grade || ""; color: root.tint; font.pixelSize: TextSize.caption; font.weight: Font.Bold }
                    }
                }
            }
            Column {
                width: parent.width - 116
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Row {
                    spacing: 6
                    AppIcon { source: "assets/icons/shield_network.svg"; size: 16; color: Brand.ink }
                    AppText { text: root.card.title || ""; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                }
                Rectangle {
                    height: 22; width: Math.min(parent.width, labelRow.implicitWidth + 14); radius: 11
                    color: Brand.withOpacity(root.tint, 0.16)
                    Row {
                        id: labelRow
                        anchors.centerIn: parent
                        spacing: 4
                        AppIcon { source: root.card.bandIcon || ""; size: 12; color: root.tint }
                        AppText { text: root.card.label || ""; color: root.tint; font.pixelSize: TextSize.caption; font.weight: Font.DemiBold; elide: Text.ElideRight }
                    }
                }
                Row {
                    spacing: 14
                    Repeater {
                        model: [root.card.atRisk || ({}), root.card.critical || ({})]
                        delegate: Row {
                            id: stat
                            required property var modelData
                            required property int index
                            spacing: 6
                            ScannerTile { width: 28; height: 28; iconSize: 14; icon: stat.index === 0 ? "assets/icons/devices.svg" : "assets/icons/warning.svg"; tint: Brand.tone(Brand.dark, stat.modelData.role || "accent") }
                            Column {
                                AppText { text: stat.modelData.value || ""; color: Brand.ink; font.pixelSize: TextSize.body; font.weight: Font.Bold }
                                AppText { text: stat.modelData.label || ""; color: Brand.muted; font.pixelSize: TextSize.caption }
                            }
                        }
                    }
                }
            }
        }
        Rectangle {
            width: parent.width
            visible: (root.card.recommendations || []).length > 0
            height: visible ? recs.height + 20 : 0
            radius: 14
            color: Brand.faint
            Column {
                id: recs
                x: 10; y: 10
                width: parent.width - 20
                spacing: 8
                Row {
                    spacing: 6
                    AppIcon { source: "assets/icons/info.svg"; size: 14; color: Brand.muted }
                    AppText { text: root.card.recommendationsTitle || ""; color: Brand.muted; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                }
                Repeater {
                    model: root.card.recommendations || []
                    delegate: Item {
                        id: rec
                        required property scannerFinding modelData
                        width: recs.width
                        height: 36
                        ScannerTile { id: recTile; width: 28; height: 28; iconSize: 14; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; icon: rec.modelData.icon; tint: Brand.tone(Brand.dark, rec.modelData.role) }
                        Column {
                            anchors.left: recTile.right; anchors.leftMargin: 8
                            anchors.right: sev.left; anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            AppText { width: parent.width; text: rec.modelData.title; color: Brand.ink; font.pixelSize: TextSize.footnote; elide: Text.ElideRight }
                            AppText { width: parent.width; visible: text.length > 0; text: rec.modelData.affected; color: Brand.muted; font.pixelSize: TextSize.caption }
                        }
                        Rectangle {
                            id: sev
                            anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                            height: 18; width: sevText.implicitWidth + 10; radius: 9
                            color: Brand.withOpacity(Brand.tone(Brand.dark, rec.modelData.role), 0.16)
                            AppText { id: sevText; anchors.centerIn: parent; text: rec.modelData.severity; color: Brand.tone(Brand.dark, rec.modelData.role); font.pixelSize: TextSize.tiny; font.weight: Font.DemiBold }
                        }
                    }
                }
                InkWell {
                    objectName: "scannerViewAllRecommendations"
                    visible: (root.card.viewAll || "").length > 0
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: viewAll.implicitWidth + 24; height: visible ? 32 : 0; radius: 16
                    onTapped: root.viewAllTapped()
                    AppText { id: viewAll; anchors.centerIn: parent; text: root.card.viewAll || ""; color: Brand.navActive; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                }
            }
        }
    }
}
