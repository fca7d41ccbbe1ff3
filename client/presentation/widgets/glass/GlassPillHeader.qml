import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// A floating screen header: a 50 x 50 glass circle with the direction-aware back arrow, then a
// glass pill with an icon, the title cut with an ellipsis and an optional action icon at its end.
Item {
    id: root
    property string title: ""
    property string iconAsset: ""
    property real topInset: 0
    property bool themeDark: Brand.dark
    property Item backdrop: null
    signal back()
    height: topInset + 12 + 50
    readonly property color titleColor: themeDark ? "white" : Brand.inkOnBright
    property color iconColor: titleColor
    // An action at the pill's end (sign-out, help); none when empty.
    property string trailingIcon: ""
    property color trailingColor: titleColor
    signal trailingTapped()

    // The header takes every press on it: none reaches the content scrolled beneath.
    MouseArea { anchors.fill: parent }

    Row {
        x: 20
        y: root.topInset + 12
        width: root.width - 40
        spacing: 12
        GlassCard {
            objectName: "pillHeaderBack"
            width: 50; height: 50
            radius: 25
            padding: 0
            backdrop: root.backdrop
            tappable: true
            onTapped: root.back()
            AppIcon {
                x: 14; y: 14
                size: 22
                color: root.titleColor
                source: RtlHelper.getBackArrowSvg(L10n.rtl)
                LayoutMirroring.enabled: false
            }
        }
        GlassCard {
            width: parent.width - 62; height: 50
            radius: 25
            padding: 0
            backdrop: root.backdrop
            Row {
                x: 20
                width: parent.width - 40
                height: 50
                spacing: 10
                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 20; source: root.iconAsset; color: root.iconColor; visible: root.iconAsset.length > 0 }
                Text {
                    objectName: "pillHeaderTitle"
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 30 - (root.trailingIcon.length > 0 ? 32 : 0)
                    text: root.title
                    color: root.titleColor
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    font.family: Brand.fontSans
                    font.pixelSize: 17
                    font.weight: Brand.weight(600)
                    font.letterSpacing: Brand.trackText(text, -0.3)
                }
                AppIcon {
                    objectName: "pillHeaderTrailing"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.trailingIcon.length > 0
                    size: 22
                    source: root.trailingIcon
                    color: root.trailingColor
                    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: root.trailingTapped() }
                }
            }
        }
    }
}
