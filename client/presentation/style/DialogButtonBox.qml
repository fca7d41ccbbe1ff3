pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// The buttons of a dialog in a row at its end: the accept role filled, the others as text buttons.
T.DialogButtonBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            (control.count === 1 ? implicitContentWidth * 2 : implicitContentWidth) + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    spacing: 8
    padding: 16
    leftPadding: 24
    rightPadding: 24
    alignment: count === 1 ? Qt.AlignRight : undefined

    delegate: Button {
        // The platform's button roles, which no QML type the tools read declares.
        readonly property int acceptRole: 0
        readonly property int yesRole: 5
        width: control.count === 1 ? control.availableWidth / 2 : undefined
        flat: T.DialogButtonBox.buttonRole !== acceptRole && T.DialogButtonBox.buttonRole !== yesRole
    }
    contentItem: ListView {
        implicitWidth: contentWidth
        model: control.contentModel
        spacing: control.spacing
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        snapMode: ListView.SnapToItem
    }
    background: Item {}
}
