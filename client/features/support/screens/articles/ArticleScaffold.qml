import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Support

// What both article screens share: the spinner while the provider loads, the error view with
// its message and "Go Back", and the scrolling article column under a floating header.
Item {
    id: root
    property ArticleController controller: null
    property real topInset: 0
    default property alias content: column.data
    property alias header: headerSlot.data
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent }
    GlassSpinner { objectName: "articleLoading"; anchors.centerIn: parent; visible: root.controller && root.controller.view === "loading" }
    Column {
        objectName: "articleError"
        visible: root.controller && root.controller.view === "error"
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 16
        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 48; source: "assets/icons/danger.svg"; color: Brand.withOpacity(Brand.danger, 180 / 255) }
        PlainLabel { objectName: "articleErrorText"; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: root.controller ? root.controller.errorText : ""; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Medium }
        GlassOutlineButton { anchors.horizontalCenter: parent.horizontalCenter; label: L10n.goBack; iconAsset: RtlHelper.getBackArrowSvg(L10n.rtl); tint: Brand.navActive; onClicked: root.controller.back() }
    }
    Flickable {
        objectName: "articleBody"
        visible: root.controller && root.controller.view === "article"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 80 + root.topInset + 20
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        Column {
            id: column
            x: 20
            y: 80 + root.topInset
            width: parent.width - 40
            spacing: 16
        }
    }
    Item { id: headerSlot; width: parent.width; visible: root.controller && root.controller.view === "article" }
}
