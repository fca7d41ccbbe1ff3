import QtQuick
import QtQuick.Controls
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App

// The window's content: the root route stack, which follows the shell's navigator, the
// signing-in layer and the snackbar and dialog host over it, in the shell's interface language
// with its direction and brand script; the first-run coach marks over the pages, the
// recommended-update banner over them and the forced-update prompt over everything; a theme
// change blends the old colours into the new.
Item {
    id: root
    objectName: "appRoot"
    property AppShell shell: null
    readonly property PageWrapper pageWrapper: shell ? shell.pageWrapper : null
    LayoutMirroring.enabled: pageWrapper ? pageWrapper.rightToLeft : L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: L10n; property: "language"; value: root.shell ? root.shell.language.code : "en" }
    // The brand script and fonts of the interface language, handed to the kit's shared look.
    function publishLanguage() { if (root.shell) Brand.applyLanguage(root.shell.frame.languageCode); }
    // A language switch also rebuilds lists in its turn; the look follows in a turn of its own,
    // once the delegates they released are gone (see ReleasedItems).
    Timer {
        id: languageLater
        interval: 0
        onTriggered: {
            ReleasedItems.deleteNow();
            root.publishLanguage();
        }
    }
    Connections {
        target: root.shell ? root.shell.frame : null
        function onLanguageChanged() { languageLater.restart(); }
    }
    Connections {
        target: root.shell ? root.shell.theme : null
        function onChanged() { themeBlend.follow(); }
    }

    // The key of each page on the stack, bottom first.
    property var shownKeys: []

    StackView {
        id: stack
        objectName: "rootStack"
        anchors.fill: parent
        // Pops to the longest common start of the shown and the wanted pages, then pushes the rest.
        function follow() {
            const wanted = root.shell ? root.shell.navigator.pages : [];
            let keep = 0;
            while (keep < root.shownKeys.length && keep < wanted.length && root.shownKeys[keep] === wanted[keep].key) ++keep;
            if (keep === root.shownKeys.length && keep === wanted.length) return;
            const props = function(page) { return Object.assign({ shell: root.shell }, page.properties); };
            // Pages that show guides and dialogs get the window's host for them; pages that keep
            // clear of the top edge keep clear of the update banner too.
            const withHosts = function(item) {
                if (item && item.feedback !== undefined) item.feedback = feedback;
                if (item && item.topInset !== undefined) item.topInset = Qt.binding(function() { return banner.reserve; });
            };
            if (keep === 0) {
                if (wanted.length === 0) stack.clear();
                else withHosts(stack.replace(null, wanted[0].source, props(wanted[0]), StackView.Immediate));
                keep = Math.min(1, wanted.length);
            } else if (keep < root.shownKeys.length) {
                stack.pop(stack.get(keep - 1, StackView.DontLoad), StackView.Immediate);
            }
            for (let i = keep; i < wanted.length; ++i) withHosts(stack.push(wanted[i].source, props(wanted[i]), StackView.Immediate));
            root.shownKeys = wanted.map(function(page) { return page.key; });
        }
    }

    // The stack changes after the navigator's caller has finished its turn.
    Connections {
        target: root.shell ? root.shell.navigator : null
        function onRoutesChanged() { followLater.restart(); }
    }
    Timer { id: followLater; interval: 0; onTriggered: stack.follow() }
    Connections {
        target: root.shell
        function onNotice(message, kind) { feedback.showGlassSnackBar(message, kind, {}); }
    }
    Connections {
        target: root.shell ? root.shell.gate : null
        function onErrorDialogRequested(title, message) { feedback.showGlassAlert(message, title, null); }
    }
    Component.onCompleted: {
        if (root.shell) Brand.dark = root.shell.theme.dark;
        root.publishLanguage();
        stack.follow();
    }
    // After the first frame: the stored session is restored.
    Timer { interval: 0; running: root.shell !== null; onTriggered: root.shell.start() }

    SignInOverlay { anchors.fill: parent; gate: root.shell ? root.shell.gate : null }
    // Snackbars float above the page's own bottom bar when it names the band it takes (`barInset`).
    GlassFeedbackHost {
        id: feedback
        objectName: "feedbackHost"
        backdrop: stack
        // A page of any type may name its band; only such pages declare the property.
        bottomInset: stack.currentItem && stack.currentItem.barInset !== undefined ? stack.currentItem.barInset : 0 // qmllint disable
    }
    CoachmarksOverlay { anchors.fill: parent; controller: root.shell ? root.shell.coachmarks : null }

    Binding { target: root.pageWrapper; property: "topInset"; value: banner.reserve; when: root.pageWrapper !== null }
    SoftUpdateBanner {
        id: banner
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        controller: root.pageWrapper ? root.pageWrapper.softUpdate : null
        backdrop: stack
    }
    ForceUpdateOverlay {
        anchors.fill: parent
        controller: root.pageWrapper ? root.pageWrapper.forceUpdate : null
        backdrop: stack
    }

    // A theme change: a picture of the window in the old colours fades out over the new ones.
    Image {
        id: themeBlend
        objectName: "themeBlend"
        anchors.fill: parent
        cache: false
        opacity: 0
        visible: opacity > 0
        // The picture arrives in a turn of its own; without one the colours change in the next
        // turn. Either way the delegates released meanwhile go first (see ReleasedItems).
        function follow() {
            if (root.shell.theme.dark === Brand.dark) return;
            const grabbing = root.grabToImage(function(result) {
                themeBlend.source = result.url;
                themeBlend.opacity = 1;
                themeBlend.applyDark();
                fade.restart();
            });
            if (!grabbing) darkLater.restart();
        }
        function applyDark() {
            ReleasedItems.deleteNow();
            Brand.dark = root.shell.theme.dark;
        }
        Timer { id: darkLater; interval: 0; onTriggered: themeBlend.applyDark() }
        NumberAnimation {
            id: fade
            target: themeBlend
            property: "opacity"
            from: 1
            to: 0
            duration: root.shell ? root.shell.frame.themeBlendMs : 0
            onFinished: themeBlend.source = ""
        }
    }
}
