import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The frame of the legal pages: the theme's background, one scrolling column inset 20 at the
// sides and 32 at the bottom, and the floating header whose back button pops the route.
Item {
    id: root
    property AppShell shell: null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    property string title: ""
    property string iconAsset: ""
    property color iconColor: Brand.lime
    default property alias content: column.data
    property alias flickable: flick
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Rectangle { anchors.fill: parent; color: Brand.bg }
    Flickable {
        id: flick
        objectName: root.objectName + "Body"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 82 + root.topInset + 32
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        Column {
            id: column
            x: 20
            y: 82 + root.topInset
            width: parent.width - 40
        }
    }
    GlassPillHeader {
        objectName: root.objectName + "Header"
        width: parent.width
        topInset: root.topInset
        title: root.title
        iconAsset: root.iconAsset
        iconColor: root.iconColor
        backdrop: flick
        onBack: if (root.shell) root.shell.navigator.pop()
    }
}
