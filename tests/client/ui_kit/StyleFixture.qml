import QtQuick
import QtQuick.Controls
import BrelmX.Ui
import BrelmX.L10n

// One of each control the app's style draws, and texts in the brand styles, found by objectName.
Rectangle {
    id: root
    width: 420
    height: 760
    color: Brand.bg
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    function focusField() { focused.forceActiveFocus(); }
    function openPopups() { menu.open(); dialog.open(); }

    Column {
        x: 20
        y: 20
        width: 380
        spacing: 14
        Row {
            spacing: 12
            Button { objectName: "button"; text: "Go" }
            Button { objectName: "flatButton"; text: "Later"; flat: true }
            Switch { objectName: "switchOn"; checked: true }
            Switch { objectName: "switchOff" }
        }
        TextField { id: focused; objectName: "focusedField"; width: 380; placeholderText: "Focused" }
        TextField { objectName: "idleField"; width: 380; placeholderText: "Idle" }
        TextField { objectName: "errorField"; width: 380; placeholderText: "Error"; InputState.error: true }
        Slider { objectName: "slider"; width: 380; value: 0.5 }
        ComboBox { objectName: "combo"; width: 380; model: ["One", "Two"] }
        TabBar {
            objectName: "tabs"
            width: 380
            TabButton { objectName: "tabOne"; text: "One" }
            TabButton { text: "Two" }
        }
        Row {
            spacing: 12
            CheckBox { objectName: "checkBox"; checked: true }
            RadioButton { objectName: "radio"; checked: true }
            ProgressBar { objectName: "progress"; width: 200; value: 0.5; anchors.verticalCenter: parent.verticalCenter }
        }
        ListView {
            id: scrolled
            objectName: "scrolled"
            width: 380
            height: 60
            clip: true
            model: 20
            delegate: Label { text: "Row " + index }
            ScrollBar.vertical: ScrollBar { objectName: "scrollBar"; policy: ScrollBar.AlwaysOn }
        }
        AppText { objectName: "plainText"; text: "Plain"; font.pixelSize: 14 }
        AppText { objectName: "bodyText"; textStyle: "body"; text: "Body"; font.pixelSize: 15 }
        AppText { objectName: "labelLatin"; textStyle: "label"; text: "CONNECTED"; font.pixelSize: 12 }
        AppText { objectName: "labelArabicScript"; textStyle: "label"; text: "محفوظ"; font.pixelSize: 12 }
        AppText { objectName: "tipText"; text: "Hover me"; font.pixelSize: 14 }
    }
    Menu {
        id: menu
        objectName: "menu"
        modal: false
        dim: false
        x: 20
        y: 600
        MenuItem { text: "First" }
        MenuItem { text: "Second" }
    }
    Dialog {
        id: dialog
        objectName: "dialog"
        x: 200
        y: 560
        width: 200
        modal: false
        title: "Title"
        Label { text: "Content" }
    }
}
