pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Security

// The indicator lookup: the field and button, then the verdict or the examples. Blocking the
// indicator is not offered: nothing would keep it blocked.
Flickable {
    id: root
    property ThreatFeedController controller: null
    contentHeight: column.height + 40
    clip: true
    Column {
        id: column
        x: 20
        width: root.width - 40
        spacing: 16
        GlassCard {
            width: parent.width
            Column {
                width: parent.width
                spacing: 12
                SecurityCardHeader { icon: "search"; title: L10n.indicatorLookup }
                AppText { width: parent.width; text: L10n.checkIfMalicious; color: Brand.muted; font.pixelSize: TextSize.footnote; wrapMode: Text.WordWrap; maximumLineCount: 12 }
                SecurityField {
                    objectName: "lookupField"
                    width: parent.width
                    icon: "fingerprint"
                    mono: true
                    hint: L10n.enterIndicator
                    text: root.controller ? root.controller.lookupText : ""
                    onEdited: text => root.controller.lookupText = text
                    onSubmitted: { focus = false; root.controller.performLookup(); }
                }
                SecurityButton {
                    objectName: "lookupButton"
                    width: parent.width
                    enabled: root.controller !== null && root.controller.lookupText.length > 0 && !root.controller.isLookingUp
                    busy: root.controller !== null && root.controller.isLookingUp
                    icon: "search"
                    label: root.controller && root.controller.isLookingUp ? L10n.lookingUpLabel : L10n.lookupTab
                    onClicked: root.controller.performLookup()
                }
            }
        }
        GlassCard {
            id: resultCard
            objectName: "lookupResultCard"
            width: parent.width
            // No verdict without a controller.
            property threatLookupView none
            readonly property threatLookupView result: root.controller ? root.controller.lookupResult : none
            readonly property bool shown: result.shown
            readonly property color tone: shown && result.malicious ? Brand.danger : Brand.navActive
            visible: shown
            Column {
                width: parent.width
                spacing: 12
                Item {
                    width: parent.width
                    height: 52
                    Rectangle {
                        id: verdictIcon
                        anchors.left: parent.left
                        width: 52; height: 52; radius: 26
                        color: Brand.withOpacity(resultCard.tone, 0.16)
                        AppIcon { anchors.centerIn: parent; source: TintedIcon.path(resultCard.result.malicious ? "danger" : "shield_check"); size: 26; color: resultCard.tone }
                    }
                    Column {
                        anchors.left: verdictIcon.right
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { objectName: "lookupVerdict"; text: resultCard.result.malicious ? L10n.maliciousLabel : L10n.cleanLabel; color: resultCard.tone; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold }
                        AppText { text: resultCard.shown ? resultCard.result.score : ""; color: Brand.muted; font.pixelSize: TextSize.footnote }
                    }
                    AppIcon {
                        objectName: "lookupClose"
                        anchors.right: parent.right
                        anchors.top: parent.top
                        source: TintedIcon.path("close"); size: 20; color: Brand.muted
                        MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.controller.clearLookup() }
                    }
                }
                AppText { text: L10n.indicatorLabel; color: Brand.muted; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                Rectangle {
                    width: parent.width
                    height: indicatorText.implicitHeight + 20
                    radius: 10
                    color: Brand.faint
                    border.color: Brand.border
                    AppText { id: indicatorText; x: 10; y: 10; width: parent.width - 50; text: resultCard.shown ? resultCard.result.indicator : ""; color: Brand.ink; font.family: Brand.fontMono; font.pixelSize: TextSize.footnote; wrapMode: Text.WrapAnywhere; maximumLineCount: 12 }
                    AppIcon {
                        anchors.right: parent.right; anchors.rightMargin: 10; anchors.verticalCenter: parent.verticalCenter
                        source: TintedIcon.path("copy"); size: 16; color: Brand.muted
                        MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.controller.copy(resultCard.result.indicator) }
                    }
                }
                AppText { visible: resultCard.shown && resultCard.result.sources.length > 0; text: L10n.sourcesLabel; color: Brand.muted; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                Flow {
                    width: parent.width
                    spacing: 6
                    Repeater {
                        model: resultCard.shown ? resultCard.result.sources : []
                        delegate: GlassPill { size: "small"; tint: Brand.muted; required property string modelData; text: modelData }
                    }
                }
                AppText { visible: resultCard.shown && resultCard.result.tags.length > 0; text: L10n.tagsLabel; color: Brand.muted; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                Flow {
                    width: parent.width
                    spacing: 6
                    Repeater {
                        model: resultCard.shown ? resultCard.result.tags : []
                        delegate: GlassPill { size: "small"; required property string modelData; text: modelData; tint: Brand.navActive }
                    }
                }
                SecurityButton { objectName: "lookupCorrelate"; width: parent.width; icon: "hub"; outlined: true; label: L10n.correlate; onClicked: root.controller.correlate() }
            }
        }
        GlassCard {
            objectName: "lookupExamples"
            width: parent.width
            visible: !resultCard.shown
            Column {
                width: parent.width
                spacing: 10
                AppText { text: L10n.exampleLookups; color: Brand.ink; font.pixelSize: TextSize.callout; font.weight: Font.Bold }
                AppText { text: L10n.tapToTryExamples; color: Brand.muted; font.pixelSize: TextSize.small }
                Repeater {
                    model: root.controller ? root.controller.examples : []
                    delegate: Item {
                        id: example
                        required property threatOption modelData
                        required property int index
                        objectName: "lookupExample" + index
                        width: parent.width
                        height: 52
                        AppIcon { id: exampleIcon; anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; source: TintedIcon.path(example.modelData.icon); size: 20; color: Brand.navActive }
                        Column {
                            anchors.left: exampleIcon.right
                            anchors.leftMargin: 12
                            anchors.right: arrow.left
                            anchors.verticalCenter: parent.verticalCenter
                            AppText { text: example.modelData.label; color: Brand.muted; font.pixelSize: TextSize.small }
                            AppText { width: parent.width; text: example.modelData.value; color: Brand.ink; font.family: Brand.fontMono; font.pixelSize: TextSize.footnote; elide: Text.ElideRight }
                        }
                        AppIcon { id: arrow; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; source: TintedIcon.path(L10n.rtl ? "arrow_back_ios" : "arrow_forward_ios"); size: 14; color: Brand.muted; LayoutMirroring.enabled: false }
                        MouseArea { anchors.fill: parent; onClicked: root.controller.tryExample(example.index) }
                    }
                }
            }
        }
    }
}
