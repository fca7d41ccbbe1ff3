import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The recommended-update strip across the top of the window; the pages keep `reserve` free
// above their content while it shows. SoftUpdateBannerController decides when it shows, what it
// says and whether it offers the update button.
Item {
    id: root
    objectName: "softUpdateBanner"
    property SoftUpdateBannerController controller: null
    property Item backdrop: null
    readonly property bool shown: controller !== null && controller.visible
    // Measured once laid out; the controller's reserve until then.
    readonly property real reserve: !shown ? 0 : strip.height > 0 ? strip.height : controller.unmeasuredReserve
    height: strip.height
    visible: slide > 0

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }

    // Slides down over 320 ms as it comes; the close icon slides it back up before the
    // dismissal is told.
    property real slide: shown ? 1 : 0
    Behavior on slide { NumberAnimation { duration: 320; easing.type: Easing.OutCubic } }
    property real leaving: 0
    NumberAnimation {
        id: leave
        target: root
        property: "leaving"
        from: 0
        to: 1
        duration: 320
        easing.type: Easing.OutCubic
        // It stays up there: the dismissal holds for the process.
        onFinished: root.controller.dismiss()
    }

    Item {
        id: strip
        objectName: "softUpdateStrip"
        width: parent.width
        height: row.implicitHeight + 20
        y: -height * (1 - root.slide * (1 - root.leaving))

        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 4
            color: Brand.shadowColor
            opacity: 0.5
            anchors.bottomMargin: -4
            radius: 4
        }
        GlassBlur { anchors.fill: parent; backdrop: root.backdrop; radius: 0 }
        Rectangle { anchors.fill: parent; color: Brand.updateBannerIn(Brand.dark) }
        Rectangle { anchors.fill: parent; color: Brand.glassFill }
        Rectangle { width: parent.width; height: 1; anchors.bottom: parent.bottom; color: Brand.glassBorder }
        MouseArea { anchors.fill: parent }

        Row {
            id: row
            x: 16
            y: 10
            width: parent.width - 32
            spacing: 10
            AppText {
                objectName: "softUpdateText"
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - (updateButton.visible ? updateButton.width + row.spacing : 0) - closeIcon.width - row.spacing
                text: root.controller ? root.controller.text : ""
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Brand.fontSans
                font.pixelSize: 12
                font.weight: Font.Medium
            }
            BrandButton {
                id: updateButton
                objectName: "softUpdateButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.controller !== null && root.controller.showUpdateButton
                fullWidth: false
                compact: true
                label: L10n.update
                onClicked: root.controller.openStore()
            }
            AppIcon {
                id: closeIcon
                objectName: "softUpdateClose"
                anchors.verticalCenter: parent.verticalCenter
                source: "assets/icons/close_circle.svg"
                size: 22
                color: Brand.text2
                TapHandler { enabled: !leave.running; onTapped: leave.start() }
            }
        }
    }
}
