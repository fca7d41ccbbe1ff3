pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Support

// The new-ticket form. Decisions are NewTicketController's.
Item {
    id: root
    objectName: "newTicketScreen"
    property AppShell shell: null
    property NewTicketController controller: shell ? SupportFeature.createNewTicket(shell, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    Component.onCompleted: if (controller) controller.start()
    Connections {
        target: root.controller
        function onSnackbar(message, type, durationMs) { if (root.feedback) root.feedback.showGlassSnackBar(message, type, { duration: durationMs }); }
    }

    // Low, medium, high, urgent: label, icon, tint and ink. Written here, so no C++ type names
    // the rows.
    readonly property var priorities: [
        { label: "Low", icon: "assets/icons/arrow_down.svg", tint: Brand.lime, ink: Brand.navActive },
        { label: "Medium", icon: "assets/icons/info_circle.svg", tint: Brand.brandPink, ink: Brand.pinkInk },
        { label: "High", icon: "assets/icons/arrow_up.svg", tint: Brand.brandPink, ink: Brand.pinkInk },
        { label: "Urgent", icon: "assets/icons/danger.svg", tint: Brand.dangerFill, ink: Brand.danger }
    ]

    component SectionLabel: PlainLabel { font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
    component FieldError: PlainLabel { color: Brand.danger; font.pixelSize: TextSize.small; visible: text.length > 0 }
    component IncludedLine: Row {
        id: line
        property string label: ""
        property string iconAsset: "assets/icons/check.svg"
        spacing: 8
        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 14; source: line.iconAsset; color: Brand.navActive }
        PlainLabel { text: line.label; color: Brand.text2; font.pixelSize: TextSize.small }
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent }
    Flickable {
        anchors.fill: parent
        contentHeight: form.implicitHeight + 82 + root.topInset + 40
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        Column {
            id: form
            x: 20
            y: 82 + root.topInset
            width: parent.width - 40
            spacing: 10
            SectionLabel { text: L10n.subject }
            TextField {
                id: subjectField
                objectName: "newTicketSubject"
                width: parent.width
                placeholderText: L10n.briefDescriptionOfIssue
                text: root.controller ? root.controller.subject : ""
                onTextEdited: root.controller.subject = text
                onAccepted: messageField.forceActiveFocus()
            }
            FieldError { objectName: "newTicketSubjectError"; text: root.controller ? root.controller.subjectError : "" }
            SectionLabel { text: L10n.category }
            ComboBox {
                objectName: "newTicketCategory"
                width: parent.width
                model: root.controller ? root.controller.categories : []
                currentIndex: root.controller ? root.controller.categoryIndex : -1
                displayText: currentIndex < 0 ? L10n.selectCategory : currentText
                onActivated: index => root.controller.categoryIndex = index
            }
            SectionLabel { text: L10n.priority }
            Row {
                width: parent.width
                spacing: 8
                Repeater {
                    model: root.priorities
                    delegate: Rectangle {
                        id: tile
                        // A row of the literal above.
                        required property var modelData
                        required property int index
                        objectName: "newTicketPriority" + index
                        readonly property bool chosen: root.controller && root.controller.priority === index
                        width: (parent.width - 24) / 4
                        height: 64
                        radius: 14
                        color: chosen ? Brand.withOpacity(modelData.tint, 0.15) : Brand.glassFill
                        border.color: chosen ? modelData.tint : Brand.glassBorder
                        Column {
                            anchors.centerIn: parent
                            spacing: 4
                            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 20; source: tile.modelData.icon; color: tile.chosen ? tile.modelData.ink : Brand.text2 }
                            PlainLabel { anchors.horizontalCenter: parent.horizontalCenter; text: tile.modelData.label; color: tile.chosen ? tile.modelData.ink : Brand.text2; font.pixelSize: TextSize.small; font.weight: Font.DemiBold }
                        }
                        TapHandler { onTapped: root.controller.priority = tile.index }
                    }
                }
            }
            SectionLabel { text: L10n.message }
            TextArea {
                id: messageField
                objectName: "newTicketMessage"
                width: parent.width
                height: 6 * 20 + 24
                wrapMode: TextEdit.Wrap
                placeholderText: L10n.messageHint
                text: root.controller ? root.controller.message : ""
                onTextChanged: if (root.controller && root.controller.message !== text) root.controller.message = text
            }
            FieldError { objectName: "newTicketMessageError"; text: root.controller ? root.controller.messageError : "" }
            GlassCard {
                id: diagnostics
                objectName: "newTicketDiagnostics"
                readonly property bool on: root.controller !== null && root.controller.includeDiagnostics
                width: parent.width
                height: diagnosticsColumn.implicitHeight + 32
                padding: 16
                fillColor: on ? Brand.withOpacity(Brand.navActive, 0.1) : Brand.glassFill
                Behavior on height { NumberAnimation { duration: 180 } }
                Column {
                    id: diagnosticsColumn
                    width: parent.width
                    spacing: 8
                    Item {
                        width: parent.width
                        height: 44
                        AppIcon { id: bug; anchors.verticalCenter: parent.verticalCenter; size: 22; source: "assets/icons/bug.svg"; color: Brand.navActive }
                        Column {
                            anchors.left: bug.right
                            anchors.leftMargin: 12
                            anchors.right: toggle.left
                            anchors.verticalCenter: parent.verticalCenter
                            PlainLabel { width: parent.width; text: L10n.shareDiagnosticsTitle; font.pixelSize: TextSize.body; font.weight: Font.DemiBold; elide: Text.ElideRight }
                            PlainLabel { width: parent.width; text: L10n.helpResolveIssue; color: Brand.text2; font.pixelSize: TextSize.small; elide: Text.ElideRight }
                        }
                        Switch {
                            id: toggle
                            objectName: "newTicketDiagnosticsSwitch"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            checked: diagnostics.on
                            onToggled: root.controller.includeDiagnostics = checked
                        }
                    }
                    Column {
                        visible: diagnostics.on
                        spacing: 6
                        IncludedLine { label: L10n.informationIncluded; iconAsset: "assets/icons/info_circle.svg" }
                        IncludedLine { label: L10n.diagCurrentServer }
                        IncludedLine { label: L10n.diagConnectionErrors }
                        IncludedLine { label: L10n.diagAppVersion }
                        IncludedLine { label: L10n.diagNetworkType }
                        IncludedLine { label: L10n.noPersonalDataShared; iconAsset: "assets/icons/lock.svg" }
                    }
                }
            }
            BrandButton {
                objectName: "newTicketSubmit"
                width: parent.width
                iconAsset: "assets/icons/send.svg"
                label: L10n.submitTicket
                loading: root.controller !== null && root.controller.submitting
                onClicked: root.controller.submit()
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 14; source: "assets/icons/timer.svg"; color: Brand.text3 }
                PlainLabel { text: L10n.teamRespondTime; color: Brand.text3; font.pixelSize: TextSize.small }
            }
        }
    }
    GlassPillHeader {
        width: parent.width
        topInset: root.topInset
        title: L10n.newTicket
        iconAsset: "assets/icons/file_text.svg"
        onBack: root.controller.back()
    }
}
