pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui

// Components of a file with bound components, handed to the kit's slots in other files: the
// feedback host's form sheet and a component slot.
Rectangle {
    id: root
    width: 420
    height: 760
    color: Brand.bg

    property var formResult: "pending"
    property bool wideCard: true

    function openForm() {
        host.showGlassFormSheet("Notes", "About this device", form, function(value) { root.formResult = value; });
    }

    Component {
        id: form
        Item {
            id: formItem
            signal submit(var value)
            implicitHeight: 48
            GlassButton {
                objectName: "formSave"
                anchors.fill: parent
                label: "Save"
                onClicked: formItem.submit("saved")
            }
        }
    }
    Component {
        id: card
        Rectangle { objectName: "slotCard"; implicitHeight: 64; height: implicitHeight; color: Brand.surface }
    }
    Component {
        id: page
        Rectangle { objectName: "slotPage"; color: Brand.surface }
    }

    Column {
        width: root.width
        ComponentSlot { id: cardSlot; objectName: "cardSlot"; width: parent.width; sourceComponent: card }
        ComponentSlot {
            objectName: "pageSlot"
            width: parent.width
            height: 200
            fillHeight: true
            active: root.wideCard
            sourceComponent: page
        }
    }
    GlassFeedbackHost { id: host; objectName: "host" }
}
