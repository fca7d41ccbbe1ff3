import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Mesh

// The mesh screen over its MeshScreenController. Standalone (the route): the four tabs side by
// side under the floating header, switched by the bottom bar or a swipe; embedded (a page of the mesh tab):
// the one tab it was made for, on the page background.
Item {
    id: root
    objectName: "brelmMeshScreen"
    property AppShell shell: null
    // The route's form.
    property bool standalone: false
    property int initialTab: 0
    // The mesh tab's pages.
    property bool embedded: false
    property int startTab: initialTab
    // Embedded: the mesh tab, asked for its page when a tab asks for another.
    property MeshShellController meshShell: null
    property MeshScreenController controller: null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    property real bottomInset: 0
    // Embedded: the header of the page it is on, which its tab keeps clear of.
    property Item topBar: null
    readonly property bool ready: controller !== null
    readonly property int shownTab: ready ? controller.currentIndex : 0
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true
    Component.onCompleted: {
        if (!controller && meshShell) controller = meshShell.createPage(root, startTab);
        else if (!controller && shell) controller = MeshFeature.createScreenController(shell, root, embedded, startTab);
        if (!controller) return;
        // The tabs, once there is a controller; embedded, only the screen's own.
        const slots = [[overviewSlot, "MeshOverviewTab.qml", true], [nodesSlot, "MeshNodesTab.qml", false],
                       [networksSlot, "MeshNetworksTab.qml", true], [scanSlot, "MeshScanTab.qml", false]];
        for (let tab = 0; tab < slots.length; ++tab) {
            if (root.embedded && tab !== controller.currentIndex) continue;
            const properties = { controller: controller, topInset: pager.tabTop, bottomInset: pager.tabBottom,
                                 topBar: root.embedded ? root.topBar : header, bottomBar: root.embedded ? null : bottomNav };
            // The tabs with sheets open them through the screen.
            if (slots[tab][2]) properties.screen = root;
            slots[tab][0].setSource(slots[tab][1], properties);
        }
    }
    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.ready }
    Connections {
        target: root.controller
        function onShellPageRequested(page) { if (root.meshShell) root.meshShell.switchToTab(page); }
    }

    function openSheet(component, properties) {
        if (root.feedback) return root.feedback.open(component, properties, null);
        return component.createObject(root, properties);
    }
    // The sheets are made from their files, so the window's feedback host can make them.
    function openCreate() { return openSheet(Qt.createComponent("MeshCreateNetworkSheet.qml"), { controller: root.controller }); }
    function openJoin() { return openSheet(Qt.createComponent("MeshJoinSheet.qml"), { controller: root.controller }); }
    function openDetails(index) {
        return openSheet(Qt.createComponent("MeshNetworkSheet.qml"), { controller: root.controller, network: root.controller.networkDetails(index) });
    }
    function showGuide() { if (root.feedback) root.feedback.showGlassGuide(root.controller.guideSections, L10n.brelmMeshGuide); }

    Rectangle { anchors.fill: parent; color: Brand.bg; visible: !root.embedded }
    GlassGradientBackground { anchors.fill: parent; position: "top"; visible: !root.embedded }
    GlassGradientBackground { anchors.fill: parent; position: "bottom"; visible: !root.embedded }

    // The tabs side by side; the shown one in view. Embedded, only its own tab is made.
    Item {
        id: pager
        objectName: "meshPager"
        anchors.fill: parent
        clip: true
        visible: root.ready
        property real position: root.shownTab
        Behavior on position { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
        // How far a swipe has pulled the pages, in pixels; back to 0 as the swipe lets go.
        property real dragShift: 0
        Behavior on dragShift { enabled: !swipe.active; NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
        readonly property real tabTop: root.topInset + 82
        readonly property real tabBottom: root.embedded ? root.bottomInset : root.bottomInset + 100

        // The swipe's pull in tabs towards the next one.
        readonly property real pulled: width > 0 ? -dragShift * (L10n.rtl ? -1 : 1) / width : 0
        function offset(tab) { return root.embedded ? 0 : (tab - position - pulled) * width * (L10n.rtl ? -1 : 1); }
        function shows(tab) { return root.embedded ? root.shownTab === tab : Math.abs(tab - position - pulled) < 1; }

        Loader { id: overviewSlot; objectName: "meshOverviewSlot"; width: pager.width; height: pager.height; x: pager.offset(0); visible: pager.shows(0) }
        Loader { id: nodesSlot; objectName: "meshNodesSlot"; width: pager.width; height: pager.height; x: pager.offset(1); visible: pager.shows(1) }
        Loader { id: networksSlot; objectName: "meshNetworksSlot"; width: pager.width; height: pager.height; x: pager.offset(2); visible: pager.shows(2) }
        Loader { id: scanSlot; objectName: "meshScanSlot"; width: pager.width; height: pager.height; x: pager.offset(3); visible: pager.shows(3) }
    }

    // Standalone, a sideways swipe turns the page; over the tabs, which keep their taps and scrolling.
    Item {
        anchors.fill: pager
        visible: root.ready && !root.embedded
        DragHandler {
            id: swipe
            objectName: "meshSwipe"
            target: null
            yAxis.enabled: false
            onTranslationChanged: if (active) pager.dragShift = translation.x
            onActiveChanged: if (!active) {
                root.controller.swiped(pager.pulled);
                pager.dragShift = 0;
            }
        }
    }

    // Only the standalone screen has a header and a bottom bar.
    MeshHeader {
        id: header
        objectName: "meshScreenHeader"
        visible: root.ready && !root.embedded
        anchors.left: parent.left
        anchors.right: parent.right
        topInset: root.topInset
        backdrop: pager
        leadingIcon: root.ready && root.controller.canPop ? "" : "assets/icons/home.svg"
        leadingColor: Brand.navActive
        iconAsset: root.ready ? TintedIcon.path(root.controller.tabIcon) : ""
        title: root.ready ? root.controller.tabTitle : ""
        firstAction: "assets/icons/refresh.svg"
        secondAction: "assets/icons/question_circle.svg"
        onLeadingTapped: root.controller.headerBack()
        onFirstActionTapped: root.controller.refresh()
        onSecondActionTapped: root.showGuide()
    }
    MeshBottomNav {
        id: bottomNav
        objectName: "meshBottomNav"
        visible: root.ready && !root.embedded
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.bottomMargin: 16 + root.bottomInset
        backdrop: pager
        currentIndex: root.shownTab
        onTabTapped: index => root.controller.navTap(index)
    }
}
