import QtQuick
import BrelmX.Ui

// A glass text field with a leading icon, a hint and a clear button while it holds text.
Rectangle {
    id: root
    property string icon: "search"
    property string hint: ""
    property alias text: input.text
    property bool mono: false
    signal edited(string text)
    signal submitted()
    height: 48
    radius: 14
    color: Brand.glassFill
    border.color: input.activeFocus ? Brand.withOpacity(Brand.navActive, 0.6) : Brand.glassBorder
    AppIcon { id: lead; anchors.left: parent.left; anchors.leftMargin: 14; anchors.verticalCenter: parent.verticalCenter; source: TintedIcon.path(root.icon); size: 18; color: Brand.muted }
    TextInput {
        id: input
        objectName: root.objectName + "Input"
        anchors.left: lead.right
        anchors.leftMargin: 10
        anchors.right: clear.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        color: Brand.ink
        font.pixelSize: TextSize.body
        font.family: root.mono ? Brand.fontMono : Brand.fontSans
        clip: true
        horizontalAlignment: TextInput.AlignLeft
        onTextEdited: root.edited(text)
        onAccepted: root.submitted()
        AppText { anchors.fill: parent; visible: input.text.length === 0; text: root.hint; color: Brand.withOpacity(Brand.ink, 0.35); font.pixelSize: TextSize.body; elide: Text.ElideRight }
    }
    AppIcon {
        id: clear
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        source: TintedIcon.path("close_circle")
        size: 18
        color: Brand.muted
        visible: input.text.length > 0
        MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: { input.text = ""; root.edited(""); } }
    }
}
