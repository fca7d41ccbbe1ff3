import QtQuick
import QtQuick.Controls
import BrelmX.Ui

// Every text component of the kit and every control of the style fed one outside text (set by the
// test), and the kit's feedback showing it in a snackbar, a dialog, an alert and a guide.
Rectangle {
    id: root
    width: 420
    height: 900
    color: Brand.bg
    property string outside: ""

    function openControlPopups() { combo.popup.open(); menu.open(); toolTip.open(); }

    function showFeedback() {
        host.showGlassSnackBar(root.outside, "error", {});
        host.showGlassConfirmDialog(root.outside, root.outside, "assets/icons/danger.svg", root.outside, root.outside, {}, null);
        host.showGlassAlert(root.outside, root.outside, null);
        host.showGlassGuide([{ title: root.outside, content: root.outside, icon: "assets/icons/global.svg" }], root.outside);
    }

    Column {
        width: parent.width
        spacing: 4
        GlassPillHeader { width: parent.width; title: root.outside }
        GlassFloatingHeader { width: parent.width; title: root.outside }
        AppText { objectName: "outsideAppText"; width: parent.width; text: root.outside }
        // Our own markup round a catalogue string, asked for: the tags are not drawn.
        AppText { objectName: "ownStyled"; textFormat: Text.StyledText; text: "<b>bold</b>" }
        AppText { objectName: "ownTagsAsCharacters"; text: "<b>bold</b>" }
        SafeStyledText {
            objectName: "safeStyled"
            width: parent.width
            spans: [{ style: "bold", text: root.outside }, { style: "break" }, { style: "code", text: root.outside },
                    { style: "plain", text: root.outside }]
        }
        BrandButton { width: parent.width; label: root.outside }
        GlassButton { width: parent.width; height: 44; label: root.outside }
        GlassOutlineButton { width: parent.width; height: 44; label: root.outside }
        GlassDialogButton { width: parent.width; height: 44; label: root.outside }
        GlassFormButton { width: parent.width; height: 44; label: root.outside }
        GlassGuideSectionCard { width: parent.width; title: root.outside; content: root.outside; icon: "assets/icons/global.svg" }
        Button { text: root.outside }
        Button { text: root.outside; flat: true; icon.source: "qrc:/assets/icons/global.svg" }
        RoundButton { text: root.outside }
        ToolButton { text: root.outside }
        ItemDelegate { width: parent.width; text: root.outside }
        MenuItem { width: parent.width; text: root.outside }
        CheckBox { text: root.outside }
        RadioButton { text: root.outside }
        Switch { text: root.outside }
        Label { text: root.outside }
        TabBar { width: parent.width; TabButton { text: root.outside } }
        ComboBox { id: combo; width: parent.width; model: [root.outside, root.outside] }
        TextField { width: parent.width; text: root.outside }
        TextArea { width: parent.width; text: root.outside }
    }
    Menu { id: menu; MenuItem { text: root.outside } }
    ToolTip { id: toolTip; text: root.outside }
    GlassFeedbackHost { id: host }
}
