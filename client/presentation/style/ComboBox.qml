pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import BrelmX.Ui

// The theme's selector: an input-like frame with the current choice and a chevron, opening a
// list on the style's glass panel.
T.ComboBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 16
    leftPadding: padding + (!control.mirrored || !indicator || !indicator.visible ? 0 : indicator.width + spacing)
    rightPadding: padding + (control.mirrored || !indicator || !indicator.visible ? 0 : indicator.width + spacing)
    spacing: 8
    font.family: Brand.theme.fontFamily
    font.pixelSize: 16

    delegate: ItemDelegate {
        required property var model
        required property int index
        width: ListView.view ? ListView.view.width : 0
        text: control.textRole ? (Array.isArray(control.model) ? model.modelData[control.textRole] : model[control.textRole]) : model.modelData
        font.weight: control.currentIndex === index ? Brand.weight(600) : Brand.weight(400)
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled
    }
    indicator: AppIcon {
        x: control.mirrored ? control.padding : control.width - width - control.padding
        y: control.topPadding + (control.availableHeight - height) / 2
        size: 18
        source: control.popup.visible ? "assets/icons/expand_less.svg" : "assets/icons/expand_more.svg"
        color: control.enabled ? Brand.theme.text2 : Brand.theme.text3
    }
    contentItem: T.TextField {
        leftPadding: 0
        rightPadding: 0
        text: control.editable ? control.editText : control.displayText
        enabled: control.editable
        autoScroll: control.editable
        readOnly: control.down
        inputMethodHints: control.inputMethodHints
        validator: control.validator
        selectByMouse: control.selectTextByMouse
        font: control.font
        color: control.enabled ? Brand.theme.bodyText : Brand.theme.text3
        selectionColor: Brand.theme.chipSelected
        selectedTextColor: Brand.theme.bodyText
        verticalAlignment: Text.AlignVCenter
    }
    background: InputFrame {
        control: control
        implicitWidth: 160
    }
    popup: T.Popup {
        y: control.height + 4
        width: control.width
        height: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, control.Window.height - topMargin - bottomMargin)
        topMargin: 6
        bottomMargin: 6
        padding: 6
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
            T.ScrollIndicator.vertical: ScrollIndicator {}
        }
        background: PopupGlass { radius: 14 }
    }
}
