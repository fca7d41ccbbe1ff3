import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Settings

// The connection debug log: four figures, the report as selectable monospace text (or a
// placeholder), and the send button. Every decision is DebugLogSheetController's.
GlassSheet {
    id: root
    objectName: "debugLogsSheet"
    property DebugLogSheetController controller: null
    // The support area's form: the bug emblem, and a shorter sheet.
    property bool supportLayout: false
    fitContent: false
    fraction: supportLayout ? 0.75 : 0.85
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    Connections {
        target: root.controller
        function onCloseSheet() { root.close(undefined); }
    }
    readonly property bool ready: controller !== null
    readonly property color secondary: themeDark ? Brand.captionOnDark : Brand.text2

    component StatCard: Rectangle {
        id: card
        property color accent: Brand.lime
        property string label: ""
        property string value: ""
        property string valueName: ""
        property color labelColor: "gray"
        height: 64
        radius: 14
        color: Brand.withOpacity(accent, 0.12)
        border.width: 1
        border.color: Brand.withOpacity(accent, 0.3)
        Column {
            anchors.centerIn: parent
            spacing: 2
            AppText { objectName: card.valueName; anchors.horizontalCenter: parent.horizontalCenter; text: card.value; color: card.accent; font.pixelSize: TextSize.headline; font.weight: Font.Bold; font.family: Brand.fontMono }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: card.label; color: card.labelColor; font.pixelSize: TextSize.caption }
        }
    }

    Item {
        anchors.fill: parent
        SheetGrabHandle { id: handle; y: 12; textColor: root.textColor }
        Row {
            id: header
            x: 20
            y: 32
            width: parent.width - 40
            height: 44
            spacing: 12
            AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 24; source: root.supportLayout ? "assets/icons/bug.svg" : "assets/icons/info_circle.svg"; color: root.supportLayout ? Brand.pinkInk : Brand.lime }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 36 - 2 * 44 - 24
                AppText { width: parent.width; text: L10n.debugLogs; color: root.textColor; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
                AppText { objectName: "debugLogsLastSent"; width: parent.width; visible: text.length > 0; text: root.ready ? root.controller.lastSentText : ""; color: root.secondary; font.pixelSize: TextSize.small }
            }
            GlassCircleButton {
                objectName: "debugLogsClear"
                anchors.verticalCenter: parent.verticalCenter
                width: 40; height: 40
                iconAsset: "assets/icons/trash.svg"
                iconColor: Brand.danger
                enabled: root.ready && root.controller.canClear
                opacity: enabled ? 1 : 0.4
                onClicked: root.controller.clearLogs()
            }
            GlassCircleButton {
                objectName: "debugLogsCopy"
                anchors.verticalCenter: parent.verticalCenter
                width: 40; height: 40
                iconAsset: "assets/icons/copy.svg"
                iconColor: root.textColor
                onClicked: root.controller.copyLogs()
            }
        }
        Row {
            id: stats
            x: 20
            anchors.top: header.bottom
            anchors.topMargin: 16
            width: parent.width - 40
            spacing: 8
            readonly property real cardWidth: (width - 3 * spacing) / 4
            StatCard { width: stats.cardWidth; accent: Brand.lime; label: L10n.totalLabel; value: root.ready ? root.controller.totalText : ""; valueName: "debugLogsTotal"; labelColor: root.secondary }
            StatCard { width: stats.cardWidth; accent: Brand.lime; label: L10n.successLabel; value: root.ready ? root.controller.successText : ""; valueName: "debugLogsSuccess"; labelColor: root.secondary }
            StatCard { width: stats.cardWidth; accent: Brand.danger; label: L10n.failedLabel; value: root.ready ? root.controller.failedText : ""; valueName: "debugLogsFailed"; labelColor: root.secondary }
            StatCard { width: stats.cardWidth; accent: Brand.pinkInk; label: L10n.rateLabel; value: root.ready ? root.controller.rateText : ""; valueName: "debugLogsRate"; labelColor: root.secondary }
        }
        Rectangle {
            id: logArea
            x: 20
            anchors.top: stats.bottom
            anchors.topMargin: 16
            anchors.bottom: sendButton.top
            anchors.bottomMargin: 16
            width: parent.width - 40
            radius: 14
            color: root.themeDark ? Brand.logWellOnDark : Brand.logWellOnLight
            border.width: 1
            border.color: root.themeDark ? Brand.dividerOnDark : Brand.dividerOnLight
            Column {
                objectName: "debugLogsPlaceholder"
                anchors.centerIn: parent
                visible: root.ready && root.controller.showPlaceholder
                spacing: 8
                AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 40; source: "assets/icons/document.svg"; color: root.secondary }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noLogsYet; color: root.textColor; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.connectionEventsWillAppearHere; color: root.secondary; font.pixelSize: TextSize.footnote }
            }
            Flickable {
                anchors.fill: parent
                anchors.margins: 12
                visible: root.ready && !root.controller.showPlaceholder
                contentHeight: report.implicitHeight
                contentWidth: width
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                TextEdit {
                    id: report
                    objectName: "debugLogsReport"
                    textFormat: TextEdit.PlainText
                    width: parent.width
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    // Logs read from the left whatever the interface language.
                    horizontalAlignment: TextEdit.AlignLeft
                    LayoutMirroring.enabled: false
                    text: root.ready ? root.controller.reportText : ""
                    color: root.textColor
                    font.family: Brand.fontMono
                    font.pixelSize: TextSize.caption
                }
            }
        }
        GlassButton {
            id: sendButton
            objectName: "debugLogsSend"
            x: 20
            anchors.bottom: footnote.top
            anchors.bottomMargin: 10
            width: parent.width - 40
            height: 52
            enabled: root.ready && root.controller.canSend
            label: root.ready ? root.controller.sendLabel : ""
            onClicked: root.controller.sendLogs()
        }
        AppText {
            id: footnote
            x: 20
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            width: parent.width - 40
            horizontalAlignment: Text.AlignHCenter
            text: L10n.logsHelpDiagnoseConnectionIssues
            color: root.secondary
            font.pixelSize: TextSize.small
            maximumLineCount: 2
        }
    }
}
