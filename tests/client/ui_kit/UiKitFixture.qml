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
    property int backTaps: 0
    property int dialogTaps: 0
    property int formTaps: 0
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
    // A guide whose sections fill more than its largest height, so its list can scroll.
    function openLongGuide() {
        if (guide) guide.close(undefined);
        const sections = [];
        for (let i = 0; i < 8; ++i)
            sections.push({ title: "Section " + i, content: "A long text that wraps onto a few lines inside the card of its section.", icon: "assets/icons/global.svg" });
        guide = host.showGlassGuide(sections, "Guide");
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
    // A member name of 5,000 characters, one word without a space.
    AppText { objectName: "longNameText"; x: 330; y: 80; width: 70; text: "N".repeat(5000) }
    AppIcon { objectName: "chevron"; x: 240; y: 120; source: "assets/icons/chevron_right.svg" }
    AppIcon { objectName: "pin"; x: 280; y: 120; source: "assets/icons/location.svg" }
    // The switches only ask: the owner here takes the first one's answers and no other's.
    property var switchAnswers: []
    GlassSwitch {
        objectName: "kitSwitch"
        x: 240; y: 170
        onToggled: (on) => { root.switchAnswers = root.switchAnswers.concat([on]); checked = on; }
    }
    GlassSwitch {
        objectName: "stubbornSwitch"
        x: 300; y: 170
        compact: true
        checked: true
        onToggled: (on) => root.switchAnswers = root.switchAnswers.concat(["stubborn " + on])
    }
    GlassSwitch {
        objectName: "lockedSwitch"
        x: 360; y: 170
        checked: true
        locked: true
        onToggled: (on) => root.switchAnswers = root.switchAnswers.concat(["locked " + on])
    }
    GlassPill { objectName: "kitPill"; x: 240; y: 210; text: "Live"; dot: true; size: "large" }
    GlassPill {
        objectName: "tapPill"
        x: 320; y: 210
        text: "Edit"
        tappable: true
        onTapped: root.switchAnswers = root.switchAnswers.concat(["pill"])
    }
    GlassDialogButton {
        objectName: "dialogButton"
        x: 20; y: 320
        width: 180
        label: "Quiet"
        onClicked: root.dialogTaps++
    }
    GlassFormButton {
        objectName: "formButton"
        x: 220; y: 320
        width: 180
        label: "Save"
        loading: true
        onClicked: root.formTaps++
    }
    GlassCard { objectName: "insetCard"; x: 20; y: 400; width: 120; height: 80; Item { objectName: "insetCardChild"; width: 10; height: 10 } }
    BrandGlass { objectName: "insetBrand"; x: 150; y: 400; width: 120; height: 80; Item { objectName: "insetBrandChild"; width: 10; height: 10 } }
    GlassContainer { objectName: "insetBox"; x: 280; y: 400; width: 120; height: 80; padding: 12; Item { objectName: "insetBoxChild"; width: 10; height: 10 } }
    BrandGlassCircle { objectName: "circle"; x: 20; y: 500; diameter: 36; iconAsset: "assets/icons/location.svg" }
    GlassFloatingHeader {
        objectName: "floatingHeader"
        y: 600
        width: parent.width
        topInset: 10
        title: "A screen title far too long to fit on one line of this header"
        onBack: root.backTaps++
    }
    GlassPillHeader {
        objectName: "pillHeader"
        y: 686
        width: parent.width
        title: "A screen title far too long to fit inside the pill of this header"
        iconAsset: "assets/icons/global.svg"
        onBack: root.backTaps++
    }
    GlassTopEdge { objectName: "clearEdge"; x: 300; y: 500; width: 100; height: 40; topColor: "transparent"; bottomColor: "transparent" }
    GlassTopEdge { objectName: "tinyEdge"; x: 300; y: 550; width: 1; height: 1 }
    GlassTopEdge { objectName: "flatEdge"; x: 300; y: 560; width: 100; height: 10 }
    GlassTopEdge { objectName: "squareEdge"; x: 300; y: 580; width: 100; height: 40; radius: 0 }
    GlassGradientBackground { objectName: "topWash"; position: "top" }
    // A tap target under where a sheet's row will lie.
    property int underTaps: 0
    property int sheetRowTaps: 0
    property bool underEnabled: true
    Item {
        objectName: "underTap"
        y: 460
        width: parent.width
        height: 300
        enabled: root.underEnabled
        TapHandler { onTapped: root.underTaps++ }
    }
    function openRowSheet() { return host.open(rowSheet, {}, null); }
    Component {
        id: rowSheet
        GlassSheet {
            id: sheet
            objectName: "rowSheet"
            Rectangle {
                objectName: "sheetRow"
                width: sheet.width
                height: 200
                color: "transparent"
                TapHandler { onTapped: root.sheetRowTaps++ }
            }
        }
    }

    // A draggable sheet that drives its list, with rows that take clicks through mouse areas.
    property int scrolledRowClicks: 0
    function openScrolledRowSheet() { return host.open(scrolledRowSheet, {}, null); }
    Component {
        id: scrolledRowSheet
        GlassSheet {
            id: scrolled
            objectName: "scrolledRowSheet"
            fitContent: false
            draggable: true
            scroller: rows
            Flickable {
                id: rows
                anchors.fill: parent
                contentHeight: 2000
                interactive: false
                Rectangle {
                    objectName: "scrolledRow"
                    y: 40
                    width: scrolled.width
                    height: 80
                    color: "transparent"
                    MouseArea { anchors.fill: parent; onClicked: root.scrolledRowClicks++ }
                }
            }
        }
    }

    // A sheet in either theme whose handle takes the sheet's text colour.
    function openHandleSheet(dark) {
        const sheet = host.open(handleSheet, {}, null);
        sheet.themeDark = dark;  // the host gives a sheet its own theme
        return sheet;
    }
    Component {
        id: handleSheet
        GlassSheet {
            id: handled
            objectName: "handleSheet"
            Item {
                width: handled.width
                height: 160
                SheetGrabHandle { objectName: "grabHandle"; y: 12; textColor: handled.textColor }
            }
        }
    }

    // A page that opens a sheet of its own, and goes while the sheet is open.
    property int ownedSheetResults: 0
    Loader {
        id: ownerPage
        sourceComponent: Item {
            function openOwned() { return host.open(ownedSheet, {}, function() { root.ownedSheetResults++; }); }
            Component {
                id: ownedSheet
                GlassSheet { objectName: "ownedSheet"; Item { width: 10; height: 160 } }
            }
        }
    }
    function openOwnedSheet() { return ownerPage.item.openOwned(); }
    function closeOwnerPage() { ownerPage.active = false; }

    GlassFeedbackHost { id: host; objectName: "host" }
}
