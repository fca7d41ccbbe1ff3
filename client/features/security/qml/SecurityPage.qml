import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// A security screen's frame: the backdrop, one scrolling column under a floating glass header.
// Pulling the column past its top asks for a refresh.
Item {
    id: root
    property string title: ""
    property string iconAsset: ""
    property color iconColor: Brand.navActive
    property string trailingIcon: ""
    property real topInset: 0
    property GlassFeedbackHost feedback: null
    property alias flickable: flick
    default property alias content: column.data
    signal back()
    signal trailingTapped()
    signal refreshRequested()
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    function say(message, type) { if (root.feedback) root.feedback.showGlassSnackBar(message, type || "info"); }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    GlassPageScroller {
        id: flick
        objectName: "securityScroll"
        anchors.fill: parent
        topBar: header
        contentHeight: column.height + 24
        clip: true
        onDragEnded: if (pulled > 70) root.refreshRequested()
        Column {
            id: column
            x: 20
            width: flick.width - 40
            spacing: 20
        }
    }
    GlassPillHeader {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        topInset: root.topInset
        title: root.title
        iconAsset: root.iconAsset
        iconColor: root.iconColor
        trailingIcon: root.trailingIcon
        onBack: root.back()
        onTrailingTapped: root.trailingTapped()
    }
}
