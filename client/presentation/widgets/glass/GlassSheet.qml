import QtQuick
import BrelmX.Ui

// A modal bottom sheet over the window: a scrim that dismisses it on a tap, a frosted frame
// with 21 px top corners, and either a height fitted to its content (up to 85 %) or a
// draggable height between minFraction and maxFraction of the window. A focus scope, so that
// the field a sheet focuses keeps its focus when the sheet takes the keys.
FocusScope {
    id: root
    objectName: "glassSheet"
    anchors.fill: parent
    z: 100
    default property alias content: body.data
    property bool dismissible: true
    property bool draggable: false
    property bool fitContent: true
    property real fraction: 0.7
    property real minFraction: 0.5
    property real maxFraction: 0.9
    property Item backdrop: null
    // The list a draggable sheet scrolls once it cannot grow any more; it takes no drags itself.
    property Flickable scroller: null
    property bool themeDark: Brand.dark
    signal closed(var result)
    property bool closing: false
    readonly property real sheetHeight: frame.height
    readonly property color textColor: themeDark ? "white" : Brand.inkOnBright

    // A drag resizes the sheet first and scrolls `scroller` with what is left: upwards the sheet
    // grows to its largest height before the list scrolls, downwards the list goes back to its top
    // before the sheet shrinks (and closes below its smallest height).
    property real dragStartHeight: 0
    property real dragLastY: 0
    function dragActive(handler) {
        if (handler.active) {
            dragStartHeight = frame.height;
            dragLastY = 0;
            return;
        }
        if (draggable && fraction < minFraction) close(undefined);
        else if (!draggable && dismissible && handler.translation.y > dragStartHeight / 3) close(undefined);
        else fraction = Math.max(minFraction, fraction);
    }
    function dragMoved(handler) {
        if (!handler.active || !draggable) return;
        const step = handler.translation.y - dragLastY;
        dragLastY = handler.translation.y;
        dragBy(step);
    }
    // Moves the sheet by `dy` pixels of pointer travel (negative: up).
    function dragBy(dy) {
        let rest = dy;
        if (rest < 0) {
            const grow = Math.min(-rest, (maxFraction - fraction) * height);
            fraction += grow / height;
            rest += grow;
            scrollBy(-rest);
        } else {
            const back = scroller ? Math.min(rest, scroller.contentY - scroller.originY) : 0;
            scrollBy(-back);
            fraction -= (rest - back) / height;
        }
    }
    function scrollBy(dy) {
        if (!scroller) return;
        const top = scroller.originY;
        const bottom = top + Math.max(0, scroller.contentHeight - scroller.height);
        scroller.contentY = Math.max(top, Math.min(bottom, scroller.contentY + dy));
    }

    function close(result) {
        if (closing) return;
        closing = true;
        for (const off of inputsOff) off.when = false;
        closed(result);
        destroy();
    }

    // Escape is the sheet's while it is open, not a back action of the screen beneath; it
    // closes the sheet when a tap outside would.
    Keys.onShortcutOverride: (event) => { event.accepted = event.key === Qt.Key_Escape; }
    Keys.onEscapePressed: if (root.dismissible) root.close(undefined)

    // Pointer handlers beneath an item that took a press still see it, so a tap on a row
    // would also tap whatever lies under the row: everything painted below the sheet is
    // disabled while it is open, its own enabled bindings restored afterwards.
    property var inputsOff: []
    Component {
        id: inputOff
        Binding { property: "enabled"; value: false; restoreMode: Binding.RestoreBindingOrValue }
    }
    Component.onCompleted: {
        const off = [];
        let child = root;
        for (let parentItem = root.parent; parentItem; child = parentItem, parentItem = parentItem.parent) {
            const siblings = parentItem.children;
            let at = 0;
            while (at < siblings.length && siblings[at] !== child) ++at;
            for (let i = 0; i < siblings.length; ++i) {
                const sibling = siblings[i];
                if (i === at || !sibling.enabled) continue;
                if (sibling.z < child.z || (sibling.z === child.z && i < at))
                    off.push(inputOff.createObject(root, { target: sibling }));
            }
        }
        inputsOff = off;
        root.forceActiveFocus();
    }

    Rectangle {
        objectName: "glassSheetScrim"
        anchors.fill: parent
        color: Brand.scrim
        // A mouse area, not a handler: handlers let a press go on to the screen beneath.
        MouseArea { anchors.fill: parent; onClicked: if (root.dismissible) root.close(undefined) }
    }

    Item {
        id: frame
        objectName: "glassSheetFrame"
        width: parent.width
        height: root.fitContent ? Math.min(body.childrenRect.height, parent.height * 0.85)
                                : parent.height * root.fraction
        anchors.bottom: parent.bottom
        clip: true

        GlassBlur { anchors.fill: parent; anchors.bottomMargin: -21; backdrop: root.backdrop; radius: 21 }
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -21
            radius: 21
            color: root.fitContent ? Brand.glassFill : GlassTheme.glassColor(root.themeDark)
            border.width: 1
            border.color: root.fitContent ? Brand.glassBorder : GlassTheme.glassBorderColor(root.themeDark)
        }
        Rectangle {
            // The frosted fill is translucent: an opaque base keeps text readable over busy screens.
            anchors.fill: parent
            anchors.bottomMargin: -21
            radius: 21
            z: -1
            color: Brand.surfaceIn(root.themeDark)
        }
        // Takes every press on the sheet, so none reaches the scrim or the screen beneath. Its drag
        // handler sees every press on the sheet, also one a row took (handlers beneath an item that
        // accepted a press still get it), and takes the drag over from the row once it passes the
        // threshold; a list the sheet drives takes no drags of its own.
        MouseArea {
            anchors.fill: parent
            DragHandler {
                id: sheetDrag
                enabled: root.draggable || root.dismissible
                target: null
                xAxis.enabled: false
                onActiveChanged: root.dragActive(sheetDrag)
                onTranslationChanged: root.dragMoved(sheetDrag)
            }
            WheelHandler {
                enabled: root.scroller !== null
                target: null
                onWheel: (wheel) => root.scrollBy(-wheel.angleDelta.y / 3)
            }
        }
        Item {
            id: body
            anchors.fill: parent
        }
    }
}
