import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The forced-update prompt over every page: a dim layer that takes every tap and a sheet at the
// bottom edge whose only action opens the update link. ForceUpdateOverlayController decides
// when it shows and what it says.
Item {
    id: root
    objectName: "forceUpdateOverlay"
    property ForceUpdateOverlayController controller: null
    property Item backdrop: null
    readonly property bool shown: controller !== null && controller.visible
    visible: shown
    // Keys reach nothing below either: neither typing, nor Tab, nor the pages' shortcuts.
    onShownChanged: if (shown) forceActiveFocus()
    Keys.onPressed: function(event) { event.accepted = true; }
    Keys.onShortcutOverride: function(event) { event.accepted = true; }

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }

    // The dim layer's opacity and the sheet's place, both eased in over 420 ms.
    property real scrim: shown ? 1 : 0
    Behavior on scrim { NumberAnimation { duration: 420; easing.type: Easing.OutQuad } }
    property real slide: shown ? 1 : 0
    Behavior on slide { NumberAnimation { duration: 420; easing.type: Easing.OutCubic } }

    Rectangle {
        objectName: "forceUpdateScrim"
        anchors.fill: parent
        color: Brand.modalScrim
        opacity: root.scrim
        // Nothing below can be used.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: function(wheel) { wheel.accepted = true; }
        }
    }

    Item {
        id: sheet
        objectName: "forceUpdateSheet"
        width: parent.width
        height: Math.min(column.implicitHeight, root.height * 0.9)
        y: root.height - height * root.slide
        clip: true

        GlassBlur { anchors.fill: parent; anchors.bottomMargin: -28; backdrop: root.backdrop; radius: 28 }
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -28
            radius: 28
            color: Brand.updateCardIn(Brand.dark)
            border.color: Brand.glassBorder
            border.width: 1
        }
        MouseArea { anchors.fill: parent }

        Flickable {
            anchors.fill: parent
            contentHeight: column.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            clip: true
            Column {
                id: column
                width: sheet.width
                topPadding: 28
                bottomPadding: 28
                leftPadding: 24
                rightPadding: 24
                spacing: 14
                readonly property real inner: width - leftPadding - rightPadding

                BrandGlassCircle {
                    objectName: "forceUpdateBadge"
                    anchors.horizontalCenter: parent.horizontalCenter
                    diameter: 72
                    iconAsset: "assets/icons/smartphone_update.svg"
                    iconColor: Brand.pinkInk
                }
                AppText {
                    objectName: "forceUpdateTitle"
                    width: column.inner
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.forceUpdateTitle
                    font.family: Brand.fontDisplay
                    font.pixelSize: 22
                    font.weight: Font.Bold
                }
                AppText {
                    objectName: "forceUpdateDescription"
                    width: column.inner
                    horizontalAlignment: Text.AlignHCenter
                    text: root.controller ? root.controller.description : ""
                    color: Brand.text2
                    maximumLineCount: 8
                }
                GlassContainer {
                    objectName: "forceUpdateNotes"
                    visible: root.controller !== null && root.controller.showReleaseNotes
                    width: column.inner
                    height: visible ? notes.implicitHeight + 2 * padding : 0
                    Column {
                        id: notes
                        width: parent.width
                        spacing: 8
                        Row {
                            spacing: 8
                            AppIcon { source: "assets/icons/info_circle.svg"; size: 18; color: Brand.pinkInk }
                            AppText { text: L10n.whatsNew; font.weight: Font.DemiBold }
                        }
                        AppText {
                            objectName: "forceUpdateNotesText"
                            width: parent.width
                            text: root.controller ? root.controller.releaseNotes : ""
                            color: Brand.text2
                            maximumLineCount: 12
                        }
                    }
                }
                Rectangle {
                    id: updateButton
                    objectName: "forceUpdateButton"
                    readonly property bool active: root.controller !== null && root.controller.canUpdate
                    width: column.inner
                    height: 50
                    radius: 14
                    color: Brand.surface2
                    gradient: active ? pinkGradient : null
                    Gradient {
                        id: pinkGradient
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Brand.pinkInk }
                        GradientStop { position: 1; color: Brand.darken(Brand.pinkInk, 0.18) }
                    }
                    AppText {
                        anchors.centerIn: parent
                        text: L10n.updateNow
                        color: updateButton.active ? Brand.onPink : Brand.text3
                        font.weight: Font.DemiBold
                    }
                    TapHandler { enabled: updateButton.active; onTapped: root.controller.openStore() }
                }
                AppText {
                    objectName: "forceUpdateFooter"
                    width: column.inner
                    horizontalAlignment: Text.AlignHCenter
                    text: root.controller ? root.controller.versionRequired : ""
                    color: Brand.text3
                    font.pixelSize: 12
                }
            }
        }
    }
}
