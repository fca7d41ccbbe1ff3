import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The component gallery that the screenshots show.
Rectangle {
    id: root
    width: 420
    height: 760
    color: Brand.bg
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    function showSnack() { feedback.showGlassSnackBar(L10n.scProtected, "success", { actionLabel: L10n.ok, onAction: function() {} }); }

    Item {
        id: backdrop
        anchors.fill: parent
        Rectangle { x: -60; y: 40; width: 300; height: 300; radius: 150; color: "#C6FF3D"; opacity: 0.55 }
        Rectangle { x: 220; y: 260; width: 280; height: 280; radius: 140; color: "#FF3DA6"; opacity: 0.55 }
        Rectangle { x: 40; y: 520; width: 220; height: 220; radius: 110; color: "#3D8BFF"; opacity: 0.5 }
    }

    Column {
        x: 20
        y: 24
        width: parent.width - 40
        spacing: 16

        GlassCard {
            width: parent.width
            height: 150
            backdrop: backdrop
            Column {
                width: parent.width
                spacing: 8
                Row {
                    spacing: 10
                    AppIcon { source: "assets/icons/chevron_right.svg"; size: 20; color: Brand.navActive }
                    AppText { text: L10n.statisticsTitle; color: Brand.text; font.pixelSize: 20; font.weight: Brand.weight(700); font.family: Brand.fontDisplay }
                }
                AppText {
                    width: parent.width
                    text: L10n.connectedNoInternetBody
                    maximumLineCount: 3
                    wrapMode: Text.WordWrap
                    color: Brand.text2
                    font.pixelSize: 14
                }
                AppText {
                    text: RtlHelper.formatDuration(L10n.localeName, 3661) + "  ·  " + RtlHelper.formatNumber(L10n.localeName, "1,234.56")
                    color: Brand.text
                    font.pixelSize: 14
                }
            }
        }
        GlassButton { width: parent.width; label: L10n.getStarted }
        Row {
            width: parent.width
            spacing: 12
            BrandButton { width: (parent.width - 24) / 3; label: L10n.continue_; compact: true }
            BrandButton { width: (parent.width - 24) / 3; label: L10n.cancel; variant: "secondary"; compact: true }
            BrandButton { width: (parent.width - 24) / 3; label: L10n.retry; variant: "destructive"; compact: true }
        }
        Row {
            width: parent.width
            spacing: 12
            GlassOutlineButton { width: (parent.width - 12) / 2; label: L10n.security; iconAsset: "assets/icons/danger.svg" }
            BrandButton { width: (parent.width - 12) / 2; label: L10n.loading; loading: true }
        }
        GlassCard {
            width: parent.width
            height: 70
            radius: 16
            backdrop: backdrop
            AppText { text: L10n.quickActions; color: Brand.text; font.pixelSize: 16 }
        }
    }
    GlassFeedbackHost { id: feedback; backdrop: backdrop }
}
