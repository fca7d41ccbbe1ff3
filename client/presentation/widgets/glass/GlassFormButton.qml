import QtQuick
import BrelmX.Ui

// The confirm button of form sheets: an ink ripple beneath the lime fill; while loading it shows
// a spinner and takes no taps.
Item {
    id: root
    property string label: ""
    property bool loading: false
    readonly property alias ink: well
    signal clicked()
    implicitWidth: row.implicitWidth + 48
    implicitHeight: row.implicitHeight + 32
    readonly property color content: Brand.contentOn(fill.color)

    InkWell {
        id: well
        objectName: root.objectName + "Ink"
        anchors.fill: parent
        radius: 14
        enabled: !root.loading
        onTapped: root.clicked()
    }
    Rectangle {
        id: fill
        anchors.fill: parent
        radius: 14
        color: Brand.lime
        Behavior on color { ColorAnimation { duration: 200 } }
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: root.loading ? 12 : 8
        GlassSpinner {
            objectName: root.objectName + "Spinner"
            visible: root.loading
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            color: "white"
            stroke: 2
        }
        AppIcon { visible: !root.loading; source: "assets/icons/check_circle.svg"; size: 18; color: root.content; anchors.verticalCenter: parent.verticalCenter }
        Text {
            textFormat: Text.PlainText
            text: root.label
            color: root.content
            font.family: Brand.fontSans
            font.pixelSize: 16
            font.weight: Brand.weight(600)
            anchors.verticalCenter: parent.verticalCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
        }
    }
}
