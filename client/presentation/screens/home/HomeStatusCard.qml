import QtQuick
import BrelmX.Ui
import BrelmX.App

// The large state view: the emblem, the state pill, the subtitle and the time connected.
BrandGlass {
    id: root
    property HomeController controller: null
    readonly property string status: controller ? controller.emblemStatus : "disconnected"
    readonly property string role: controller ? controller.statusRole : "dim"
    readonly property bool connected: status === "connected"
    readonly property bool turning: status === "connecting" || status === "disconnecting"
    height: content.implicitHeight + 40
    HomeRoles { id: roles }
    padding: 20

    Column {
        id: content
        width: root.width - 40
        spacing: 12

        Item {
            objectName: "homeEmblem"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120
            height: 120
            Rectangle {
                anchors.centerIn: parent
                visible: root.connected
                width: 104; height: 104; radius: 52
                color: Brand.withOpacity(Brand.lime, 0.14)
                SequentialAnimation on scale {
                    running: root.connected
                    NumberAnimation { from: 1.0; to: 1.15; duration: 1500; easing.type: Easing.InOutQuad }
                }
            }
            Image {
                id: emblem
                objectName: "homeEmblemImage"
                anchors.centerIn: parent
                width: 96
                height: 96
                sourceSize.width: 192
                sourceSize.height: 192
                source: root.controller ? "qrc:/" + (Brand.dark ? root.controller.emblemDark : root.controller.emblemLight) : ""
                RotationAnimation on rotation {
                    running: root.turning
                    loops: Animation.Infinite
                    from: 0; to: 360; duration: 3000
                    onRunningChanged: if (!running) emblem.rotation = 0
                }
            }
        }

        Rectangle {
            objectName: "homeStatusPill"
            anchors.horizontalCenter: parent.horizontalCenter
            width: pillRow.implicitWidth + 24
            height: 28
            radius: 14
            color: Brand.withOpacity(roles.color(root.role), 0.14)
            Behavior on color { ColorAnimation { duration: 300 } }
            Row {
                id: pillRow
                anchors.centerIn: parent
                spacing: 8
                Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 7; height: 7; radius: 3.5; color: roles.color(root.role) }
                AppText {
                    objectName: "homeStatusText"
                    textStyle: "label"
                    text: root.controller ? root.controller.statusText.toUpperCase() : ""
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: roles.ink(root.role)
                }
                GlassSpinner {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.controller !== null && root.controller.connecting
                    width: 12; height: 12
                    color: roles.color(root.role)
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            width: Math.min(implicitWidth, content.width)
            AppIcon { visible: root.connected; source: "assets/icons/global.svg"; size: 14; color: Brand.text; anchors.verticalCenter: parent.verticalCenter }
            AppText {
                objectName: "homeSubtitle"
                width: Math.min(implicitWidth, content.width - 20)
                elide: Text.ElideRight
                text: root.controller ? root.controller.subtitle : ""
                color: root.connected ? Brand.text : Brand.text2
                font.family: root.connected ? Brand.fontMono : Brand.fontSans
                font.pixelSize: 13
            }
        }

        Row {
            objectName: "homeDuration"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.controller !== null && root.controller.showDuration
            spacing: 6
            AppIcon { source: "assets/icons/timer.svg"; size: 14; color: Brand.text2; anchors.verticalCenter: parent.verticalCenter }
            AppText {
                id: durationText
                objectName: "homeDurationText"
                textStyle: "mono"
                color: Brand.text2
                font.pixelSize: 13
                // Counted once a second; the text changes only when the whole seconds do.
                property int tick: 0
                text: root.controller && root.controller.showDuration && tick >= 0 ? root.controller.durationText() : ""
                Timer {
                    interval: 1000
                    repeat: true
                    running: durationText.visible
                    onTriggered: ++durationText.tick
                }
            }
        }
    }

    HomeIconButton {
        objectName: "homeStatisticsButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: -6
        scale: 0.7
        iconAsset: "assets/icons/statistics.svg"
        onTapped: root.controller.openRoute("/statistics")
    }
}
