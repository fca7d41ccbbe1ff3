pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The account's recent sign-in events over LoginActivitySheetController, loaded afresh each
// time it opens.
SecuritySheet {
    id: root
    // The frame takes any security sheet's controller; this sheet reads its own kind.
    readonly property LoginActivitySheetController sheetController: root.controller as LoginActivitySheetController
    objectName: "loginActivitySheet"
    fitContent: false
    draggable: true
    fraction: 0.7
    minFraction: 0.5
    maxFraction: 0.95
    icon: "assets/icons/history.svg"
    title: L10n.loginActivity
    subtitle: L10n.recentSignInEvents
    readonly property bool loading: sheetController !== null && sheetController.isLoading
    readonly property var events: sheetController ? sheetController.events : []

    // An icon and a text of the details row, shown only with a text.
    component Detail: Row {
        id: detail
        property string icon
        property string text
        property color tone
        visible: text.length > 0
        spacing: 4
        AppIcon { source: detail.icon; size: 14; color: detail.tone; anchors.verticalCenter: parent.verticalCenter }
        AppText { text: detail.text; color: detail.tone; font.pixelSize: 12; width: Math.min(implicitWidth, 150) }
    }

    bodyData: [
        GlassSpinner {
            visible: root.loading
            anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
            width: 32; height: 32
            color: Brand.navActive
        },
        Column {
            objectName: "loginActivityEmpty"
            visible: !root.loading && root.events.length === 0
            width: parent ? parent.width : 0
            spacing: 12
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; source: "assets/icons/history.svg"; size: 48; color: Brand.withOpacity(root.textColor, 0.4) }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: L10n.noLoginActivityYet; color: Brand.withOpacity(root.textColor, 0.6) }
        },
        Repeater {
            model: root.loading ? [] : root.events
            delegate: GlassCard {
                id: item
                required property var modelData
                required property int index
                objectName: "loginEvent" + index
                width: parent ? parent.width : 0
                radius: 16
                padding: 14
                readonly property color tone: modelData.success ? Brand.navActive : Brand.danger
                Row {
                    width: item.width - 2 * item.padding
                    spacing: 12
                    Rectangle {
                        width: 40; height: 40; radius: 12
                        color: Brand.withOpacity(item.tone, 0.15)
                        AppIcon {
                            anchors.centerIn: parent
                            source: item.modelData.success ? "assets/icons/check_circle.svg" : "assets/icons/close_circle.svg"
                            size: 22
                            color: item.tone
                        }
                    }
                    Column {
                        width: parent.width - 40 - 12
                        spacing: 4
                        Item {
                            width: parent.width
                            height: title.height
                            AppText {
                                id: title
                                objectName: "loginEventTitle"
                                width: parent.width - date.width - 8
                                text: item.modelData.title
                                color: root.textColor
                                font.pixelSize: 15
                                font.weight: Font.DemiBold
                            }
                            AppText {
                                id: date
                                anchors.right: parent.right
                                anchors.verticalCenter: title.verticalCenter
                                text: item.modelData.date
                                color: Brand.withOpacity(root.textColor, 0.45)
                                font.pixelSize: 12
                            }
                        }
                        AppText { visible: text.length > 0; width: parent.width; text: item.modelData.method; color: Brand.withOpacity(root.textColor, 0.65); font.pixelSize: 13 }
                        AppText { objectName: "loginEventFailure"; visible: text.length > 0; width: parent.width; text: item.modelData.failure; color: Brand.danger; font.pixelSize: 13 }
                        Row {
                            spacing: 12
                            Detail { icon: item.modelData.deviceIcon; text: item.modelData.device; tone: Brand.withOpacity(root.textColor, 0.55) }
                            Detail { icon: "assets/icons/globe.svg"; text: item.modelData.address; tone: Brand.withOpacity(root.textColor, 0.55) }
                        }
                        Detail { icon: "assets/icons/location.svg"; text: item.modelData.location; tone: Brand.withOpacity(root.textColor, 0.55) }
                    }
                }
            }
        }
    ]
}
