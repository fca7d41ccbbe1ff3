import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.SecurityTools

// The selected connection's details, live as its counters grow: the suspicion banner, the
// process, connection, endpoint and transfer sections, and block and kill.
Item {
    id: root
    property networkConnectionView connection
    // "title" and "items" ("label", "value") each, from the controller.
    // networkDetailSection values in a QVariantList, which QML takes as var.
    property var sections: []
    signal closeRequested()
    signal killRequested()
    signal blockRequested()
    Rectangle { anchors.fill: parent; color: Brand.surface }
    Rectangle { anchors.left: parent.left; width: 1; height: parent.height; color: Brand.border }
    Flickable {
        objectName: "connectionDetailsScroll"
        anchors.fill: parent
        anchors.leftMargin: 1
        contentHeight: content.implicitHeight + 40
        clip: true
        Column {
            id: content
            x: 20; y: 20
            width: parent.width - 40
            spacing: 16
            Item {
                width: parent.width
                height: 28
                AppText { anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; text: L10n.connectionDetails; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold; color: Brand.text }
                AppIcon {
                    objectName: "detailsClose"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    size: 18; source: "assets/icons/close.svg"; color: Brand.text3
                    MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: root.closeRequested() }
                }
            }
            Rectangle {
                objectName: "suspiciousBanner"
                visible: root.connection.isSuspicious
                width: parent.width
                height: 44
                radius: 10
                color: Brand.withOpacity(Brand.danger, 0.1)
                border.color: Brand.withOpacity(Brand.danger, 0.3)
                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 18; source: "assets/icons/warning_triangle.svg"; color: Brand.danger }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: L10n.connectionAppearsSuspicious; font.pixelSize: TextSize.small; color: Brand.danger }
                }
            }
            Repeater {
                model: root.sections
                delegate: Column {
                    id: section
                    required property networkDetailSection modelData
                    required property int index
                    objectName: "detailSection_" + index
                    width: parent ? parent.width : 0
                    spacing: 8
                    AppText { text: section.modelData.title; font.pixelSize: TextSize.small; font.weight: Font.Bold; color: Brand.text3 }
                    Rectangle {
                        width: parent.width
                        height: items.implicitHeight + 24
                        radius: 12
                        color: Brand.faint
                        border.color: Brand.border
                        Column {
                            id: items
                            x: 12; y: 12
                            width: parent.width - 24
                            spacing: 8
                            Repeater {
                                model: section.modelData.items
                                delegate: Row {
                                    id: detail
                                    required property toolDetailLine modelData
                                    width: parent ? parent.width : 0
                                    spacing: 8
                                    AppText { width: 80; text: detail.modelData.label; font.pixelSize: TextSize.small; color: Brand.text3; elide: Text.ElideRight }
                                    AppText { objectName: "detailValue"; width: parent.width - 88; text: detail.modelData.value; font.pixelSize: TextSize.small; font.family: Brand.fontMono; color: Brand.text; elide: Text.ElideRight }
                                }
                            }
                        }
                    }
                }
            }
            GlassOutlineButton {
                objectName: "blockConnection"
                width: parent.width
                label: L10n.blockConnection
                iconAsset: "assets/icons/blocked.svg"
                tint: Brand.danger
                onClicked: root.blockRequested()
            }
            GlassOutlineButton {
                objectName: "killProcess"
                width: parent.width
                label: L10n.killProcess
                iconAsset: "assets/icons/close.svg"
                tint: Brand.border
                contentColor: Brand.text
                onClicked: root.killRequested()
            }
        }
    }
}
