import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The component gallery that the screenshots show: every glass component over a soft backdrop
// that the frosted surfaces blur.
Rectangle {
    id: root
    width: 860
    height: 760
    color: Brand.bg
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    readonly property real column: (width - 72) / 2
    readonly property color titleColor: Brand.dark ? "white" : Brand.inkOnBright

    function showSheet(kind) {
        if (kind === "confirm") {
            feedback.showGlassConfirmDialog(L10n.setUpPasskey, L10n.passkeyUpgradeDescription, "assets/icons/check_circle.svg",
                                            L10n.setUpPasskey, L10n.maybeLater, {}, function() {});
        } else {
            feedback.showGlassGuide([
                { title: L10n.positionTheQrCode, content: L10n.positionDescription, icon: "assets/icons/location.svg" },
                { title: L10n.useFlashInLowLight, content: L10n.flashDescription, icon: "assets/icons/info_circle.svg" },
                { title: L10n.secureAuthorization, content: L10n.secureAuthDescription, icon: "assets/icons/check_circle.svg" }
            ], L10n.qrScannerGuideTitle);
        }
    }
    function showSnack() { feedback.showGlassSnackBar(L10n.scProtected, "success", { actionLabel: L10n.ok, onAction: function() {} }); }

    Item {
        id: backdrop
        anchors.fill: parent
        LayoutMirroring.enabled: false
        // Soft washes of the brand colours for the glass to frost.
        Canvas {
            id: washes
            anchors.fill: parent
            readonly property bool dark: Brand.dark
            onDarkChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d");
                ctx.reset();
                const strength = dark ? 0.5 : 0.38;
                const glow = (cx, cy, r, red, green, blue) => {
                    const g = ctx.createRadialGradient(cx, cy, 0, cx, cy, r);
                    g.addColorStop(0, Qt.rgba(red, green, blue, strength));
                    g.addColorStop(0.45, Qt.rgba(red, green, blue, strength * 0.4));
                    g.addColorStop(1, Qt.rgba(red, green, blue, 0));
                    ctx.fillStyle = g;
                    ctx.fillRect(0, 0, width, height);
                };
                glow(120, 220, 330, 0.78, 1, 0.24);
                glow(760, 420, 360, 1, 0.24, 0.65);
                glow(360, 700, 320, 0.42, 0.48, 1);
            }
        }
        GlassGradientBackground { position: "top" }
        GlassGradientBackground { position: "bottom" }
    }

    Column {
        id: left
        x: 24
        y: header.height + 16
        width: root.column
        spacing: 16

        GlassPillHeader {
            x: -20
            width: parent.width + 40
            height: 50
            topInset: -12
            title: L10n.accountSecurity
            iconAsset: "assets/icons/global.svg"
            backdrop: backdrop
        }
        GlassCard {
            width: parent.width
            backdrop: backdrop
            Column {
                width: parent.width
                spacing: 8
                Row {
                    spacing: 10
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/chevron_right.svg"; size: 20; color: Brand.navActive }
                    AppText { text: L10n.statisticsTitle; color: Brand.text; font.pixelSize: 20; font.weight: Brand.weight(700); font.family: Brand.fontDisplay }
                }
                AppText {
                    width: parent.width
                    text: L10n.connectedNoInternetBody
                    maximumLineCount: 3
                    wrapMode: Text.WordWrap
                    color: Brand.text2
                    font.pixelSize: 14
                    lineHeight: Brand.bodyHeight
                }
                AppText {
                    text: RtlHelper.formatDuration(L10n.localeName, 3661) + "  ·  " + RtlHelper.formatNumber(L10n.localeName, "1,234.56")
                    color: Brand.text
                    font.family: Brand.fontMono
                    font.pixelSize: 14
                }
            }
        }
        BrandGlass {
            width: parent.width
            height: 76
            backdrop: backdrop
            BrandGlassCircle {
                id: pin
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                diameter: 44
                iconAsset: "assets/icons/location.svg"
                iconColor: Brand.navActive
                backdrop: backdrop
            }
            Column {
                anchors.left: pin.right
                anchors.leftMargin: 14
                anchors.right: more.left
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                AppText { width: parent.width; text: L10n.smartConnect; color: Brand.text; font.pixelSize: 16; font.weight: Brand.weight(600) }
                AppText { width: parent.width; text: L10n.connected + " · " + RtlHelper.formatDuration(L10n.localeName, 754); color: Brand.text2; font.pixelSize: 13 }
            }
            BrandGlassCircle {
                id: more
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                diameter: 36
                iconAsset: "assets/icons/chevron_right.svg"
                iconColor: Brand.text2
                backdrop: backdrop
            }
        }
        GlassContainer {
            width: parent.width
            height: 112
            radius: 16
            backdrop: backdrop
            Column {
                width: parent.width
                spacing: 10
                Repeater {
                    model: [[L10n.protocol, "WireGuard"], [L10n.download, RtlHelper.formatNumber(L10n.localeName, "48.2") + " MB/s"],
                            [L10n.upload, RtlHelper.formatNumber(L10n.localeName, "12.6") + " MB/s"]]
                    Item {
                        required property var modelData
                        width: parent.width
                        height: 20
                        AppText { anchors.left: parent.left; text: parent.modelData[0]; color: Brand.text2; font.pixelSize: 14 }
                        AppText { anchors.right: parent.right; text: parent.modelData[1]; color: Brand.text; font.family: Brand.fontMono; font.pixelSize: 14; font.weight: Brand.weight(500) }
                    }
                }
            }
        }
        GlassGuideSectionCard {
            width: parent.width
            title: L10n.passkeyBenefitSecure
            content: L10n.passkeyBenefitSecureDesc
            icon: "assets/icons/check_circle.svg"
            themeDark: Brand.dark
            textColor: root.titleColor
        }
    }

    Column {
        x: 48 + root.column
        y: header.height + 16
        width: root.column
        spacing: 16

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
        Row {
            width: parent.width
            spacing: 12
            GlassFormButton { width: (parent.width - 12) / 2; label: L10n.setUpPasskey }
            GlassFormButton { width: (parent.width - 12) / 2; label: L10n.loading; loading: true }
        }
        Row {
            width: parent.width
            spacing: 12
            GlassDialogButton { width: (parent.width - 12) / 2; label: L10n.maybeLater }
            GlassDialogButton { width: (parent.width - 12) / 2; label: L10n.continue_; primary: true }
        }
        Row {
            spacing: 12
            GlassCircleButton { iconAsset: "assets/icons/global.svg"; backdrop: backdrop }
            GlassCircleButton { iconAsset: "assets/icons/info_circle.svg"; backdrop: backdrop }
            GlassCircleButton { iconAsset: "assets/icons/warning_triangle.svg"; iconColor: Brand.pinkInk; backdrop: backdrop }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.twoFactorAuthentication
                color: Brand.text2
                font.pixelSize: 14
            }
        }
        GlassCard {
            width: parent.width
            height: 64
            radius: 16
            backdrop: backdrop
            AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.quickActions; color: Brand.text; font.pixelSize: 16; font.weight: Brand.weight(600) }
            AppIcon { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/chevron_right.svg"; size: 18; color: Brand.text3 }
        }
    }

    GlassFloatingHeader {
        id: header
        width: parent.width
        title: L10n.appearance
        backdrop: backdrop
    }
    GlassFeedbackHost { id: feedback; backdrop: backdrop }
}
