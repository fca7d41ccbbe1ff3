import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// The frame the connection sheets share: a draggable glass sheet with a grab handle, the
// title, the subtitle and a scrolling body that the sheet fills through bodyData.
GlassSheet {
    id: root
    property string title: ""
    property string subtitle: ""
    property alias bodyData: column.data
    property alias bodyHeight: column.implicitHeight
    // A choice rebuilds the rows: it is applied once the click's delivery is over. Rows take
    // clicks with a mouse area, which keeps them from the scrim that closes the sheet.
    function later(work) { pending.push(work); laterTimer.restart(); }
    property var pending: []
    Timer {
        id: laterTimer
        interval: 0
        onTriggered: {
            const works = root.pending;
            root.pending = [];
            works.forEach(function(work) { work(); });
        }
    }
    fitContent: false
    draggable: true
    fraction: 0.72
    minFraction: 0.45
    maxFraction: 0.94
    scroller: body
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    SheetGrabHandle {
        id: handle
        anchors.horizontalCenter: parent.horizontalCenter
        y: 10
        width: 40; height: 4
        color: Brand.withOpacity(root.textColor, 0.25)
    }
    Text {
        id: titleText
        objectName: "connectionSheetTitle"
        textFormat: Text.PlainText
        x: 20
        y: 28
        width: parent.width - 40
        text: root.title
        color: root.textColor
        font.family: Brand.fontDisplay
        font.pixelSize: 24
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
    }
    Text {
        id: subtitleText
        textFormat: Text.PlainText
        x: 20
        anchors.top: titleText.bottom
        anchors.topMargin: 6
        width: parent.width - 40
        text: root.subtitle
        color: Brand.withOpacity(root.textColor, 0.7)
        font.family: Brand.fontSans
        font.pixelSize: 14
        lineHeight: 1.4
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    Flickable {
        id: body
        objectName: "connectionSheetBody"
        anchors.top: subtitleText.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + 32
        clip: true
        // The sheet drives it: a drag on the rows resizes the sheet before it scrolls.
        interactive: false
        Column {
            id: column
            x: 20
            width: parent.width - 40
            spacing: 8
        }
    }
}
