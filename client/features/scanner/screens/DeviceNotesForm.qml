pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.Scanner

// The notes-and-tags form inside the form sheet, over a DeviceNotesFormController: the custom
// name, the notes and the tags; it submits once the form has saved.
Column {
    id: root
    objectName: "deviceNotesForm"
    property DeviceNotesFormController form: null
    readonly property var t: form ? form.texts : ({})
    signal submit(var value)
    spacing: 14

    component Box: Rectangle {
        property bool focused: false
        width: root.width
        height: 48
        radius: 14
        color: Brand.faint
        border.width: 1; border.color: focused ? Brand.navActive : Brand.border
    }
    component Hint: AppText {
        anchors.fill: parent
        color: Brand.muted; font.pixelSize: TextSize.body; elide: Text.ElideRight
    }

    Rectangle {
        visible: (root.t.ipWarning || "").length > 0
        width: root.width; height: 40; radius: 10
        color: Brand.withOpacity(Brand.pinkInk, 0.12)
        AppText { anchors.fill: parent; anchors.margins: 10; verticalAlignment: Text.AlignVCenter; text: root.t.ipWarning || ""; color: Brand.pinkInk; font.pixelSize: TextSize.small; elide: Text.ElideRight }
    }
    ScannerSectionHeader { title: root.t.nameTitle || ""; icon: "assets/icons/user.svg" }
    Box {
        focused: nameInput.activeFocus
        TextInput {
            id: nameInput
            objectName: "deviceNotesName"
            anchors.fill: parent; anchors.margins: 14
            color: Brand.ink; font.pixelSize: TextSize.callout; clip: true
            text: root.form ? root.form.customName : ""
            onTextEdited: if (root.form) root.form.customName = text
            Hint { visible: nameInput.text.length === 0; text: root.t.nameHint || "" }
        }
    }
    ScannerSectionHeader { title: root.t.notesTitle || ""; icon: "assets/icons/document.svg" }
    Box {
        height: 84
        focused: notesInput.activeFocus
        TextEdit {
            id: notesInput
            objectName: "deviceNotesText"
            textFormat: TextEdit.PlainText
            anchors.fill: parent; anchors.margins: 14
            color: Brand.ink; font.pixelSize: TextSize.callout; clip: true; wrapMode: TextEdit.Wrap
            text: root.form ? root.form.notes : ""
            onTextChanged: if (root.form) root.form.notes = text
            Hint { visible: notesInput.text.length === 0; text: root.t.notesHint || "" }
        }
    }
    ScannerSectionHeader { title: root.t.tagsTitle || ""; icon: "assets/icons/filter.svg" }
    Flow {
        width: root.width
        spacing: 6
        Repeater {
            model: root.form ? root.form.tags : []
            delegate: Rectangle {
                id: chip
                required property string modelData
                required property int index
                objectName: "deviceNotesTag" + index
                width: chipRow.implicitWidth + 18; height: 28; radius: 14
                color: Brand.withOpacity(Brand.navActive, 0.12)
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 4
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: chip.modelData; color: Brand.navActive; font.pixelSize: TextSize.small }
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/close_circle.svg"; size: 14; color: Brand.navActive }
                }
                InkWell { anchors.fill: parent; radius: 14; onTapped: if (root.form) root.form.removeTag(chip.modelData) }
            }
        }
    }
    Row {
        width: root.width
        spacing: 8
        Box {
            width: root.width - 56
            focused: tagField.activeFocus
            TextInput {
                id: tagField
                objectName: "deviceNotesNewTag"
                anchors.fill: parent; anchors.margins: 14
                color: Brand.ink; font.pixelSize: TextSize.callout; clip: true
                onAccepted: root.addTag()
                Hint { visible: tagField.text.length === 0; text: root.t.tagHint || "" }
            }
        }
        GlassCircleButton {
            objectName: "deviceNotesAddTag"
            width: 48; height: 48
            iconAsset: "assets/icons/add_circle.svg"
            onClicked: root.addTag()
        }
    }
    GlassFormButton {
        objectName: "deviceNotesSave"
        width: root.width
        label: root.t.save || ""
        onClicked: if (root.form) { root.form.save(); root.submit(true); }
    }

    function addTag() {
        if (root.form && root.form.addTag(tagField.text)) tagField.text = "";
    }
}
