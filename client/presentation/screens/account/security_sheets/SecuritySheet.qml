import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The frame the security sheets share: the glass sheet with its drag handle, a header of an
// icon tile, title and subtitle (and a close button where the sheet has one) and a scrolling
// body. It tells its controller when it opens and when it goes, however it closes, and
// closes when the controller asks.
GlassSheet {
    id: root
    property SecuritySheetController controller: null
    property string icon: ""
    property color iconColor: Brand.navActive
    property string title: ""
    property string subtitle: ""
    property bool showClose: false
    property alias bodyData: column.data
    readonly property real headerBottom: header.y + header.height
    signal closeTapped()
    // A draggable sheet drives its list: a drag on the content resizes the sheet before it scrolls.
    scroller: draggable ? body : null
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Component.onCompleted: if (controller) controller.opened()
    onClosed: if (controller) controller.closed()
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    Connections {
        target: root.controller
        function onCloseRequested(result) { root.close(result); }
    }

    Item {
        id: content
        width: root.width
        height: root.fitContent ? Math.min(body.y + column.implicitHeight + 24, root.height * 0.9) : parent.height
        SheetGrabHandle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
            width: 40; height: 4
            color: Brand.withOpacity(root.textColor, 0.25)
        }
        Row {
            id: header
            x: 24
            y: 32
            width: parent.width - 48
            spacing: 14
            Rectangle {
                width: 48; height: 48; radius: 14
                color: Brand.withOpacity(root.iconColor, 0.15)
                AppIcon { anchors.centerIn: parent; source: root.icon; size: 24; color: root.iconColor }
            }
            Column {
                width: header.width - 48 - 14 - (root.showClose ? 44 + 14 : 0)
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                AppText {
                    objectName: "securitySheetTitle"
                    width: parent.width
                    maximumLineCount: 2
                    text: root.title
                    color: root.textColor
                    font.pixelSize: 20
                    font.weight: Font.Bold
                }
                AppText {
                    objectName: "securitySheetSubtitle"
                    width: parent.width
                    text: root.subtitle
                    color: Brand.withOpacity(root.textColor, 0.65)
                    font.pixelSize: 14
                }
            }
            Rectangle {
                objectName: "securitySheetClose"
                visible: root.showClose
                anchors.verticalCenter: parent.verticalCenter
                width: 44; height: 44; radius: 22
                color: Brand.withOpacity(root.textColor, 0.08)
                AppIcon { anchors.centerIn: parent; source: "assets/icons/close_circle.svg"; size: 22; color: root.textColor }
                TapHandler { onTapped: root.closeTapped() }
            }
        }
        Flickable {
            id: body
            objectName: "securitySheetBody"
            y: header.y + header.height + 20
            width: parent.width
            height: parent.height - y
            contentHeight: column.implicitHeight + 24
            clip: true
            interactive: !root.draggable
            Column {
                id: column
                x: 24
                width: parent.width - 48
                spacing: 16
            }
        }
    }
}
