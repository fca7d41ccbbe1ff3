import QtQuick

// Shows an object of a component that another file declared, as a Loader would. A Loader makes
// its object in its own context, which a component of a file with bound components refuses
// ("Cannot instantiate bound component outside its creation context") and the slot stays empty;
// createObject makes it in the component's own context.
// The object takes the slot's width; its height is the slot's when fillHeight is set, else the
// slot takes the object's.
Item {
    id: slot
    property Component sourceComponent: null
    property bool active: true
    property bool fillHeight: false
    readonly property Item item: d.made

    implicitHeight: d.made && !slot.fillHeight ? d.made.height : 0

    QtObject {
        id: d
        property Item made: null
        property bool completed: false

        function rebuild() {
            if (!d.completed) return;
            if (d.made) {
                d.made.destroy();
                d.made = null;
            }
            if (!slot.active || !slot.sourceComponent) return;
            const props = { width: Qt.binding(function() { return slot.width; }) };
            if (slot.fillHeight) props.height = Qt.binding(function() { return slot.height; });
            const made = slot.sourceComponent.createObject(slot, props);
            if (!made) console.warn("ComponentSlot:", slot.sourceComponent.errorString());
            d.made = made;
        }
    }
    onSourceComponentChanged: d.rebuild()
    onActiveChanged: d.rebuild()
    Component.onCompleted: {
        d.completed = true;
        d.rebuild();
    }
}
