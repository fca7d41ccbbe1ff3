import QtQuick
import BrelmX.Ui
import BrelmX.L10n

// Components under test, found by objectName.
Rectangle {
    id: root
    width: 420
    height: 760
    color: Brand.bg
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    property int cardTaps: 0
    property int buttonTaps: 0
    property int brandTaps: 0
    property var confirmResult: "pending"
    property var guide: null

    function snackTwice() {
        host.showGlassSnackBar("first", "success", {});
        host.showGlassSnackBar("second", "error", {});
    }
    function confirm() {
        host.showGlassConfirmDialog("Title", "Message", "assets/icons/danger.svg", "Yes", "No", { isDangerous: true },
                                    function(result) { root.confirmResult = result; });
    }
    function openGuide(initial, max) {
        if (guide) guide.close(undefined);
        const sections = [{ title: "One", content: "First section", icon: "assets/icons/global.svg" },
                          { title: "Two", content: "Second section", icon: 42 }];
        guide = initial ? host.showGlassGuide(sections, "Guide", initial, max) : host.showGlassGuide(sections, "Guide");
    }
    function snackCount() { return host.snackBars.visibleCount; }
    property var inputResult: "pending"
    property int progressOpen: 0
    function input() {
        host.showGlassInputDialog("Name", "Give it a name", "Hint", "assets/icons/global.svg", "home", "Save", "Cancel",
                                  function(result) { root.inputResult = result === undefined ? "none" : result; });
    }
    function progress() {
        const close = host.showGlassProgress("Working", "Please wait");
        root.progressOpen = 1;
        return close;
    }
    function closeProgress(close) { close(); }

    Text {
        objectName: "boundText"
        x: 20; y: 4
        text: L10n.ok
        color: Brand.text
    }
    Item {
        objectName: "mirrorProbe"
        anchors.left: parent.left
        width: 10; height: 10
        y: 4
    }
    GlassCard {
        objectName: "card"
        x: 20; y: 30
        width: 200; height: 120
        margin: 20
        tappable: true
        onTapped: root.cardTaps++
    }
    GlassButton {
        objectName: "glassButton"
        x: 20; y: 170
        width: 200
        label: "Go"
        onClicked: root.buttonTaps++
    }
    BrandButton {
        objectName: "loadingButton"
        x: 20; y: 250
        width: 200
        label: "Load"
        loading: true
        onClicked: root.brandTaps++
    }
    AppText { objectName: "tipText"; x: 240; y: 40; text: "Fits"; tooltipMessage: "Whole text" }
    AppText { objectName: "quietText"; x: 240; y: 80; text: "Quiet"; tooltip: false }
    AppIcon { objectName: "chevron"; x: 240; y: 120; source: "assets/icons/chevron_right.svg" }
    AppIcon { objectName: "pin"; x: 280; y: 120; source: "assets/icons/location.svg" }
    GlassGradientBackground { objectName: "topWash"; position: "top" }
    GlassFeedbackHost { id: host; objectName: "host" }
}
