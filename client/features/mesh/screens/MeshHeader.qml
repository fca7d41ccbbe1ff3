import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The mesh pages' floating header: a round glass button (back, or home), then a glass pill
// with the page's icon and title and up to two action icons at its end.
Item {
    id: root
    property string title: ""
    property string iconAsset: ""
    property color iconColor: Brand.brandPink
    // Empty: the direction-aware back arrow.
    property string leadingIcon: ""
    property color leadingColor: Brand.ink
    property string firstAction: ""
    property color firstActionColor: Brand.withOpacity(Brand.ink, 0.6)
    property string secondAction: ""
    property real topInset: 0
    property Item backdrop: null
    signal leadingTapped()
    signal firstActionTapped()
    signal secondActionTapped()
    height: topInset + 12 + 50

    Row {
        x: 20
        y: root.topInset + 12
        width: root.width - 40
        spacing: 12
        GlassCard {
            objectName: "meshHeaderLeading"
            width: 50; height: 50
            radius: 25
            padding: 0
            backdrop: root.backdrop
            tappable: true
            onTapped: root.leadingTapped()
            AppIcon {
                x: 14; y: 14
                size: 22
                color: root.leadingIcon.length > 0 ? root.leadingColor : Brand.ink
                source: root.leadingIcon.length > 0 ? root.leadingIcon : RtlHelper.getBackArrowSvg(L10n.rtl)
                LayoutMirroring.enabled: false
            }
        }
        GlassCard {
            width: parent.width - 62; height: 50
            radius: 25
            padding: 0
            backdrop: root.backdrop
            Row {
                x: 18
                width: parent.width - 36
                height: 50
                spacing: 12
                AppIcon {
                    objectName: "meshHeaderIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 20
                    source: root.iconAsset
                    color: root.iconColor
                    Behavior on color { ColorAnimation { duration: 200 } }
                }
                AppText {
                    objectName: "meshHeaderTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 32 - (root.firstAction.length > 0 ? 34 : 0) - (root.secondAction.length > 0 ? 34 : 0)
                    text: root.title
                    color: Brand.ink
                    elide: Text.ElideRight
                    font.pixelSize: TextSize.subtitle
                    font.weight: Font.DemiBold
                }
                AppIcon {
                    objectName: "meshHeaderFirstAction"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.firstAction.length > 0
                    size: 22
                    source: root.firstAction
                    color: root.firstActionColor
                    TapHandler { onTapped: root.firstActionTapped() }
                }
                AppIcon {
                    objectName: "meshHeaderSecondAction"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.secondAction.length > 0
                    size: 22
                    source: root.secondAction
                    color: Brand.withOpacity(Brand.ink, 0.6)
                    TapHandler { onTapped: root.secondActionTapped() }
                }
            }
        }
    }
}
