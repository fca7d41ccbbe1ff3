import QtQml
import QtQuick
import BrelmX.Ui
import QtQuick.Controls
import BrelmX.L10n

// The feedback functions of every screen: snackbars, the four dialogs, the form sheet and the
// guide. Place one over the window's content; `feedback` connects the C++ entry.
Item {
    id: root
    anchors.fill: parent
    property Item backdrop: null
    property bool themeDark: Brand.dark
    property var feedback: null
    // The band a floating bar takes at the window's foot: snackbars float above it.
    property real bottomInset: 0
    readonly property alias snackBars: snacks

    GlassSnackBarHost { id: snacks; backdrop: root.backdrop; themeDark: root.themeDark; bottomInset: root.bottomInset; z: 200 }

    Connections {
        target: root.feedback
        ignoreUnknownSignals: true
        function onSnackBarRequested(id, message, type, actionLabel, durationMs, hapticFeedback) {
            snacks.showGlassSnackBar(message, type, {
                actionLabel: actionLabel, duration: durationMs, hapticFeedback: false,
                onAction: actionLabel.length > 0 ? function() { root.feedback.actionTapped(id); } : null
            });
        }
        function onConfirmRequested(id, title, message, icon, confirmLabel, cancelLabel, isDangerous) {
            root.showGlassConfirmDialog(title, message, icon, confirmLabel, cancelLabel,
                                        { isDangerous: isDangerous },
                                        function(result) { root.feedback.confirmFinished(id, result); });
        }
    }

    function showGlassSnackBar(message, type, options) { return snacks.showGlassSnackBar(message, type, options); }

    function open(component, properties, done) {
        const p = properties || {};
        p.backdrop = root.backdrop;
        p.themeDark = root.themeDark;
        const sheet = component.createObject(root, p);
        SheetOwner.tie(component, sheet);
        if (done) sheet.closed.connect(done);
        return sheet;
    }

    function showGlassConfirmDialog(title, message, icon, confirmLabel, cancelLabel, options, done) {
        const o = options || {};
        const fallback = o.isDangerous ? Brand.danger : Brand.navActive;
        return open(confirmSheet, {
            title: title, message: message, icon: icon, confirmLabel: confirmLabel, cancelLabel: cancelLabel,
            iconColor: o.iconColor || fallback, confirmColor: o.confirmColor || fallback
        }, function(result) { if (done) done(result === true); });
    }
    function showGlassInputDialog(title, message, hint, icon, initialValue, confirmLabel, cancelLabel, done) {
        return open(inputSheet, {
            title: title, message: message, hint: hint, icon: icon, initialValue: initialValue,
            confirmLabel: confirmLabel, cancelLabel: cancelLabel
        }, function(result) { if (done) done(typeof result === "string" ? result : undefined); });
    }
    // Returns the close function; the caller calls it once when the work is done.
    function showGlassProgress(title, message) {
        const sheet = open(progressSheet, { title: title, message: message });
        return function() { if (sheet) sheet.close(undefined); };
    }
    function showGlassAlert(message, title, done) {
        return open(alertSheet, { title: title, message: message }, function() { if (done) done(); });
    }
    function showGlassFormSheet(title, subtitle, formComponent, done) {
        return open(formSheet, { title: title, subtitle: subtitle, form: formComponent },
                    function(result) { if (done) done(result === undefined ? undefined : result.value); });
    }
    function showGlassGuide(sections, title, initialChildSize, maxChildSize) {
        return open(guideSheet, { sections: sections, title: title,
                                  fraction: initialChildSize || 0.7, maxFraction: maxChildSize || 0.9 });
    }

    component Handle: SheetGrabHandle {
        property color tone
        width: 40; height: 4
        color: tone
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    }
    component IconCircle: Rectangle {
        property var icon
        property color tone
        width: 64; height: 64; radius: 32
        color: Brand.withOpacity(tone, 25 / 255)
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        AppIcon {
            anchors.centerIn: parent
            size: 32
            color: parent.tone
            source: typeof parent.icon === "string" ? parent.icon : "assets/icons/info_circle.svg"
        }
    }
    component DialogBody: Column {
        width: parent ? parent.width - 48 : 0
        x: 24
        topPadding: 16
        bottomPadding: 24
    }

    Component {
        id: confirmSheet
        GlassSheet {
            id: s
            objectName: "glassConfirmDialog"
            property string title
            property string message
            property var icon
            property string confirmLabel
            property string cancelLabel
            property color iconColor
            property color confirmColor
            DialogBody {
                Handle { tone: Brand.withOpacity(Brand.text3, 0.5) }
                Item { width: 1; height: 24 }
                IconCircle { icon: s.icon; tone: s.iconColor }
                Item { width: 1; height: 20 }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: s.title
                    color: Brand.text
                    font.family: Brand.fontDisplay
                    font.pixelSize: 22
                    font.weight: Brand.weight(700)
                    font.letterSpacing: Brand.trackText(text, -0.44)
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                }
                Item { width: 1; height: 12 }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: s.message
                    tooltip: false
                    maximumLineCount: 5
                    wrapMode: Text.WordWrap
                    color: Brand.text2
                    font.pixelSize: 15
                    lineHeight: Brand.bodyHeight
                }
                Item { width: 1; height: 28 }
                Row {
                    width: parent.width
                    spacing: 12
                    GlassDialogButton {
                        objectName: "confirmCancel"
                        width: (parent.width - 12) / 2
                        label: s.cancelLabel
                        onClicked: s.close(false)
                    }
                    GlassDialogButton {
                        objectName: "confirmConfirm"
                        width: (parent.width - 12) / 2
                        label: s.confirmLabel
                        primary: true
                        accent: s.confirmColor
                        onClicked: s.close(true)
                    }
                }
            }
        }
    }

    Component {
        id: inputSheet
        GlassSheet {
            id: s
            objectName: "glassInputDialog"
            property string title
            property string message
            property string hint
            property var icon
            property string initialValue
            property string confirmLabel
            property string cancelLabel
            DialogBody {
                Handle { tone: Brand.withOpacity(s.textColor, 60 / 255) }
                Item { width: 1; height: 24 }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width; horizontalAlignment: Text.AlignHCenter
                    text: s.title; color: s.textColor; wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight
                    font.family: Brand.fontSans; font.pixelSize: 22; font.weight: Brand.weight(700); font.letterSpacing: Brand.trackText(text, -0.5)
                }
                Item { width: 1; height: 8 }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width; horizontalAlignment: Text.AlignHCenter
                    text: s.message; color: Brand.withOpacity(s.textColor, 150 / 255)
                    wrapMode: Text.WordWrap; maximumLineCount: 3; elide: Text.ElideRight
                    font.family: Brand.fontSans; font.pixelSize: 14
                }
                Item { width: 1; height: 24 }
                TextField {
                    id: field
                    objectName: "inputField"
                    width: parent.width
                    text: s.initialValue
                    placeholderText: s.hint
                    placeholderTextColor: Brand.withOpacity(s.textColor, 80 / 255)
                    color: s.textColor
                    focus: true
                    leftPadding: 44
                    font.family: Brand.fontSans
                    Component.onCompleted: forceActiveFocus()
                    background: Rectangle {
                        radius: 14
                        color: Brand.withOpacity(s.textColor, 10 / 255)
                        border.width: 1
                        border.color: field.activeFocus ? Brand.navActive : Brand.withOpacity(s.textColor, 20 / 255)
                        AppIcon {
                            x: 12; anchors.verticalCenter: parent.verticalCenter
                            size: 20; color: Brand.withOpacity(s.textColor, 150 / 255)
                            source: typeof s.icon === "string" ? s.icon : "assets/icons/info_circle.svg"
                        }
                    }
                }
                Item { width: 1; height: 24 }
                Row {
                    width: parent.width
                    spacing: 12
                    GlassDialogButton { objectName: "inputCancel"; width: (parent.width - 12) / 2; label: s.cancelLabel; onClicked: s.close(undefined) }
                    GlassDialogButton { objectName: "inputConfirm"; width: (parent.width - 12) / 2; label: s.confirmLabel; primary: true; onClicked: s.close(field.text) }
                }
            }
        }
    }

    Component {
        id: progressSheet
        GlassSheet {
            id: s
            objectName: "glassProgress"
            dismissible: false
            property string title
            property string message
            DialogBody {
                Handle { tone: Brand.withOpacity(s.textColor, 60 / 255) }
                Item { width: 1; height: 32 }
                GlassSpinner { width: 48; height: 48; stroke: 3; color: Brand.navActive; anchors.horizontalCenter: parent.horizontalCenter }
                Item { width: 1; height: 24 }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width; horizontalAlignment: Text.AlignHCenter; text: s.title; color: s.textColor
                    wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight
                    font.family: Brand.fontSans; font.pixelSize: 18; font.weight: Brand.weight(600)
                }
                Item { width: 1; height: 8 }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width; horizontalAlignment: Text.AlignHCenter; text: s.message
                    color: Brand.withOpacity(s.textColor, 150 / 255); wrapMode: Text.WordWrap; maximumLineCount: 3; elide: Text.ElideRight
                    font.family: Brand.fontSans; font.pixelSize: 14
                }
            }
        }
    }

    Component {
        id: alertSheet
        GlassSheet {
            id: s
            objectName: "glassAlert"
            property string title
            property string message
            DialogBody {
                Handle { tone: Brand.withOpacity(Brand.text3, 0.5) }
                Item { width: 1; height: 24 }
                IconCircle { icon: "assets/icons/danger.svg"; tone: Brand.dangerFill }
                Item { width: 1; height: 20 }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width; horizontalAlignment: Text.AlignHCenter; text: s.title; color: Brand.text
                    font.family: Brand.fontDisplay; font.pixelSize: 22; font.weight: Brand.weight(700)
                    fontSizeMode: Text.HorizontalFit; minimumPixelSize: 10
                }
                Item { width: 1; height: 12 }
                AppText {
                    width: parent.width; horizontalAlignment: Text.AlignHCenter; text: s.message; tooltip: false
                    maximumLineCount: 5; wrapMode: Text.WordWrap; color: Brand.text2; font.pixelSize: 15
                }
                Item { width: 1; height: 28 }
                GlassDialogButton { objectName: "alertOk"; width: parent.width; label: L10n.ok; primary: true; onClicked: s.close(undefined) }
            }
        }
    }

    component SheetTitle: Text {
        textFormat: Text.PlainText
        property color tone
        color: tone
        font.family: Brand.fontSans
        font.pixelSize: 24
        font.weight: Brand.weight(700)
        font.letterSpacing: Brand.trackText(text, -0.5)
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        horizontalAlignment: Text.AlignLeft
    }

    Component {
        id: formSheet
        GlassSheet {
            id: s
            objectName: "glassFormSheet"
            fitContent: false
            draggable: true
            fraction: 0.75
            maxFraction: 0.9
            property string title
            property string subtitle
            property Component form
            scroller: list
            // Dragged through the sheet, which resizes before it scrolls.
            Flickable {
                id: list
                interactive: false
                anchors.fill: parent
                anchors.margins: 24
                contentHeight: col.height
                clip: true
                Column {
                    id: col
                    width: parent.width
                    Handle { tone: Brand.withOpacity(s.textColor, 60 / 255) }
                    Item { width: 1; height: 20 }
                    SheetTitle { width: parent.width; text: s.title; tone: s.textColor }
                    Item { width: 1; height: 8 }
                    AppText {
                        width: parent.width; text: s.subtitle; tooltip: false; maximumLineCount: 2; wrapMode: Text.WordWrap
                        color: Brand.withOpacity(s.textColor, 150 / 255); font.pixelSize: 14
                    }
                    Item { width: 1; height: 24 }
                    ComponentSlot {
                        id: formLoader
                        width: parent.width
                        sourceComponent: s.form
                    }
                    // The form submits with a signal submit(value).
                    Connections {
                        target: formLoader.item
                        ignoreUnknownSignals: true
                        function onSubmit(value) { s.close({ value: value }); }
                    }
                }
            }
        }
    }

    Component {
        id: guideSheet
        GlassSheet {
            id: s
            objectName: "glassGuide"
            fitContent: false
            draggable: true
            property var sections: []
            property string title
            scroller: list
            // Dragged through the sheet, which resizes before it scrolls.
            Flickable {
                id: list
                interactive: false
                anchors.fill: parent
                anchors.margins: 24
                contentHeight: col.height
                clip: true
                Column {
                    id: col
                    width: parent.width
                    Handle { tone: Brand.withOpacity(s.textColor, 60 / 255) }
                    Item { width: 1; height: 20 }
                    SheetTitle { width: parent.width; text: s.title; tone: s.textColor }
                    Item { width: 1; height: 24 }
                    Repeater {
                        model: s.sections.map(function(x) {
                            return { title: x.title, content: x.content, icon: x.icon, dark: s.themeDark, tone: s.textColor };
                        })
                        delegate: GlassGuideSectionCard {
                            required property var modelData
                            width: parent ? parent.width : 0
                            title: modelData.title
                            content: modelData.content
                            icon: modelData.icon
                            themeDark: modelData.dark
                            textColor: modelData.tone
                        }
                    }
                    Item { width: 1; height: 12 }
                }
            }
        }
    }
}
