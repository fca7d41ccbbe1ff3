pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Mesh

// The device's hardware: its picture, what it is, the hardware rows (English in every
// language), its security, and the waitlist bar, which does nothing yet.
GlassSheet {
    id: root
    objectName: "meshHardwareSheet"
    // meshHardwareRow values: Qt 6.4 declares no list of a value type.
    required property var hardware
    draggable: true
    fitContent: false
    fraction: 0.85
    minFraction: 0.5
    maxFraction: 0.95
    scroller: list
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Flickable {
        id: list
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        interactive: false
        clip: true
        Column {
            id: column
            x: 20
            width: list.width - 40
            topPadding: 12
            spacing: 14
            SheetGrabHandle { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 4; color: Brand.withOpacity(Brand.ink, 0.25) }
            Rectangle {
                width: parent.width; height: 130; radius: 16
                gradient: Gradient {
                    GradientStop { position: 0; color: Brand.withOpacity(Brand.brandPink, 0.35) }
                    GradientStop { position: 1; color: Brand.withOpacity(Brand.brandPink, 0.08) }
                }
                MeshTile { anchors.centerIn: parent; width: 64; height: 64; icon: "cpu"; tint: Brand.brandPink; solid: true; iconSize: 32 }
            }
            AppText { width: parent.width; text: L10n.meshCompute; color: Brand.ink; font.pixelSize: TextSize.headline; font.weight: Font.Bold }
            AppText { width: parent.width; text: L10n.meshComputeDetailDescription; color: Brand.muted; font.pixelSize: TextSize.footnote; maximumLineCount: 8 }
            Row {
                width: parent.width
                spacing: 8
                AppIcon { size: 18; source: "assets/icons/cpu.svg"; color: Brand.pinkInk }
                AppText { text: L10n.hardwareSpecifications; color: Brand.ink; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold }
            }
            Repeater {
                model: root.hardware
                delegate: Item {
                    id: row
                    required property meshHardwareRow modelData
                    width: column.width
                    height: 34
                    // The rows read as the English they are, left to right.
                    LayoutMirroring.enabled: false
                    LayoutMirroring.childrenInherit: true
                    AppText { anchors.verticalCenter: parent.verticalCenter; width: 80; text: row.modelData.label; color: Brand.muted; font.pixelSize: TextSize.footnote }
                    AppText { anchors.verticalCenter: parent.verticalCenter; x: 84; width: parent.width - 84 - badge.width - 8; text: row.modelData.value; color: Brand.ink; font.pixelSize: TextSize.footnote; font.weight: Font.DemiBold; elide: Text.ElideRight }
                    GlassPill { id: badge; size: "large"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: row.modelData.badge; tint: Brand.pinkInk; height: 22 }
                }
            }
            GlassCard {
                width: parent.width
                padding: 14
                Row {
                    width: parent.width
                    spacing: 12
                    MeshTile { anchors.verticalCenter: parent.verticalCenter; icon: "lock"; tint: Brand.navActive }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 52
                        AppText { text: L10n.secureByDesign; color: Brand.navActive; font.pixelSize: TextSize.body; font.weight: Font.Bold }
                        AppText { width: parent.width; text: L10n.lockedBoxAiInternals; color: Brand.muted; font.pixelSize: TextSize.small; maximumLineCount: 8 }
                    }
                }
            }
            Rectangle {
                objectName: "meshJoinWaitlist"
                width: parent.width; height: 48; radius: 14
                color: Brand.brandPink
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 18; source: "assets/icons/bell.svg"; color: "white" }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.joinWaitlist; color: "white"; font.pixelSize: TextSize.callout; font.weight: Font.DemiBold }
                }
            }
        }
    }
}
