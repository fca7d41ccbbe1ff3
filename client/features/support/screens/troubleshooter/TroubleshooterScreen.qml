pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.Support

// The troubleshooter wizard. Decisions are TroubleshooterController's.
Item {
    id: root
    objectName: "troubleshooterScreen"
    property AppShell shell: null
    // A category's value name ("cantAccessSites"); empty: the list of problems.
    property string category: ""
    property TroubleshooterController controller: shell ? SupportFeature.createTroubleshooter(shell, category, root) : null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName; when: root.controller !== null }
    Component.onCompleted: if (controller) controller.start()

    // Maps: the screen tests for the fields a step, a result or the progress has only when there.
    readonly property var step: controller ? controller.step : ({})
    readonly property var checkResult: controller ? controller.checkResult : ({})
    readonly property var fixResult: controller ? controller.fixResult : ({})
    readonly property var progress: controller ? controller.progress : ({})
    readonly property bool showControls: controller !== null && !controller.processing
                                         && checkResult.passed === undefined && fixResult.success === undefined

    function categoryIcon(category) {
        return category === "connectionFailed" ? "assets/icons/wifi_off.svg"
             : category === "slowConnection" ? "assets/icons/speedometer.svg"
             : category === "frequentDisconnects" ? "assets/icons/sync.svg" : "assets/icons/globe_off.svg";
    }
    function stepIcon(type) {
        return type === "info" ? "assets/icons/info_circle.svg"
             : type === "choice" ? "assets/icons/question_circle.svg"
             : type === "diagnostic" ? "assets/icons/search.svg"
             : type === "autoFix" ? "assets/icons/magic_stick.svg"
             : type === "manual" ? "assets/icons/wrench.svg"
             : type === "success" ? "assets/icons/check_circle.svg" : "assets/icons/users_group.svg";
    }
    function stepColor(type) {
        return type === "success" ? Brand.navActive : type === "escalate" ? Brand.danger : Brand.pinkInk;
    }
    function fixIcon(type) {
        return type === "switchServer" ? "assets/icons/swap_horiz.svg"
             : type === "switchProtocol" ? "assets/icons/route.svg"
             : type === "retryConnection" ? "assets/icons/refresh.svg"
             : type === "resetDns" ? "assets/icons/global.svg" : "assets/icons/settings.svg";
    }

    component TextAction: Item {
        id: textAction
        property string label: ""
        signal clicked()
        width: parent ? parent.width : 0
        height: 40
        PlainLabel { anchors.centerIn: parent; text: textAction.label; color: Brand.text2; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
        TapHandler { onTapped: textAction.clicked() }
    }
    component ResultBox: Rectangle {
        id: resultBox
        property bool good: false
        property color tone: good ? Brand.navActive : Brand.danger
        property string iconAsset: good ? "assets/icons/check_circle.svg" : "assets/icons/close_circle.svg"
        property string heading: ""
        property string message: ""
        width: parent ? parent.width : 0
        height: resultColumn.implicitHeight + 24
        radius: 12
        color: Brand.withOpacity(tone, 0.1)
        border.color: Brand.withOpacity(tone, 0.4)
        AppIcon { id: resultIcon; anchors.left: parent.left; anchors.leftMargin: 12; y: 12; size: 22; source: resultBox.iconAsset; color: resultBox.tone }
        Column {
            id: resultColumn
            anchors.left: resultIcon.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 12
            y: 12
            spacing: 2
            PlainLabel { width: parent.width; visible: resultBox.heading.length > 0; text: resultBox.heading; font.pixelSize: TextSize.body; font.weight: Font.DemiBold }
            PlainLabel { width: parent.width; text: resultBox.message; color: Brand.text2; font.pixelSize: TextSize.footnote; maximumLineCount: 4; wrapMode: Text.Wrap }
        }
    }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent }
    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight + 82 + root.topInset + 30
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        Column {
            id: content
            x: 20
            y: 82 + root.topInset
            width: parent.width - 40
            spacing: 12

            // The list of problems.
            PlainLabel { visible: root.controller && !root.controller.running; text: L10n.whatsHappening; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold }
            PlainLabel { visible: root.controller && !root.controller.running; width: parent.width; text: L10n.selectIssueExperiencing; color: Brand.text2; font.pixelSize: TextSize.body; maximumLineCount: 3; wrapMode: Text.Wrap }
            Repeater {
                model: root.controller && !root.controller.running ? root.controller.flows : []
                delegate: GlassCard {
                    id: flowCard
                    required property troubleshootFlowCard modelData
                    required property int index
                    objectName: "troubleshootFlow" + index
                    width: parent.width
                    height: flowRow.implicitHeight + 32
                    padding: 16
                    tappable: true
                    onTapped: root.controller.startFlow(index)
                    Item {
                        id: flowRow
                        width: parent.width
                        implicitHeight: Math.max(48, flowText.implicitHeight)
                        Rectangle {
                            id: flowIcon
                            width: 48; height: 48; radius: 14
                            anchors.verticalCenter: parent.verticalCenter
                            color: Brand.withOpacity(flowCard.modelData.category === "connectionFailed" ? Brand.danger : Brand.pinkInk, 0.12)
                            AppIcon { anchors.centerIn: parent; size: 24; source: root.categoryIcon(flowCard.modelData.category); color: flowCard.modelData.category === "connectionFailed" ? Brand.danger : Brand.pinkInk }
                        }
                        Column {
                            id: flowText
                            anchors.left: flowIcon.right
                            anchors.leftMargin: 14
                            anchors.right: chevron.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            PlainLabel { width: parent.width; text: flowCard.modelData.title; font.pixelSize: TextSize.bodyLarge; font.weight: Font.DemiBold }
                            PlainLabel { width: parent.width; text: flowCard.modelData.description; color: Brand.text2; font.pixelSize: TextSize.footnote; maximumLineCount: 2; wrapMode: Text.Wrap }
                            Row {
                                spacing: 6
                                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 14; source: "assets/icons/timer.svg"; color: Brand.text3 }
                                PlainLabel { text: flowCard.modelData.minutes; color: Brand.text3; font.pixelSize: TextSize.small }
                                Item { width: 8; height: 1 }
                                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 14; source: "assets/icons/check_circle.svg"; color: Brand.navActive }
                                PlainLabel { text: flowCard.modelData.rate; color: Brand.navActive; font.pixelSize: TextSize.small }
                            }
                        }
                        AppIcon {
                            id: chevron
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            size: 18
                            source: "assets/icons/chevron_right.svg"
                            color: Brand.text3
                        }
                    }
                }
            }

            // The wizard.
            Column {
                objectName: "troubleshootProgress"
                visible: root.progress.step !== undefined
                width: parent.width
                spacing: 8
                Item {
                    width: parent.width
                    height: 18
                    PlainLabel { objectName: "troubleshootStepCount"; anchors.left: parent.left; text: root.progress.step || ""; color: Brand.text2; font.pixelSize: TextSize.small }
                    PlainLabel { anchors.right: parent.right; text: root.progress.elapsed || ""; color: Brand.text2; font.pixelSize: TextSize.small }
                }
                Rectangle {
                    width: parent.width; height: 6; radius: 3
                    color: Brand.withOpacity(Brand.text, 0.1)
                    Rectangle { width: parent.width * (root.progress.fraction || 0); height: 6; radius: 3; color: Brand.navActive }
                }
            }
            GlassCard {
                objectName: "troubleshootStep"
                visible: root.step.type !== undefined
                width: parent.width
                height: stepColumn.implicitHeight + 40
                Column {
                    id: stepColumn
                    width: parent.width
                    spacing: 14
                    Item {
                        width: parent.width
                        height: 56
                        Rectangle {
                            anchors.left: parent.left
                            width: 56; height: 56; radius: 28
                            color: Brand.withOpacity(root.stepColor(root.step.type), 0.12)
                            AppIcon { anchors.centerIn: parent; size: 28; source: root.stepIcon(root.step.type); color: root.stepColor(root.step.type) }
                        }
                    }
                    PlainLabel { objectName: "troubleshootStepTitle"; width: parent.width; text: root.step.title || ""; font.pixelSize: TextSize.headline; font.weight: Font.Bold; wrapMode: Text.Wrap; maximumLineCount: 3; elide: Text.ElideRight }
                    PlainLabel { width: parent.width; text: root.step.description || ""; color: Brand.text2; font.pixelSize: TextSize.body; wrapMode: Text.Wrap; maximumLineCount: 10; elide: Text.ElideRight }
                    Row {
                        objectName: "troubleshootProcessing"
                        visible: root.controller && root.controller.processing
                        spacing: 10
                        GlassSpinner { width: 18; height: 18; anchors.verticalCenter: parent.verticalCenter }
                        PlainLabel { text: root.controller ? root.controller.processingMessage : ""; color: Brand.text2; font.pixelSize: TextSize.body }
                    }
                    ResultBox {
                        objectName: "troubleshootCheckResult"
                        visible: root.controller && !root.controller.processing && root.checkResult.passed !== undefined
                        good: root.checkResult.passed === true
                        heading: root.checkResult.label || ""
                        message: root.checkResult.message || ""
                    }
                    ResultBox {
                        objectName: "troubleshootFixResult"
                        visible: root.controller && !root.controller.processing && root.fixResult.success !== undefined
                        good: root.fixResult.success === true
                        tone: good ? Brand.navActive : Brand.pinkInk
                        iconAsset: good ? "assets/icons/check_circle.svg" : "assets/icons/warning_triangle.svg"
                        message: root.fixResult.message || ""
                    }
                    // The step's controls.
                    BrandButton {
                        objectName: "troubleshootContinue"
                        visible: root.showControls && root.step.type === "info" && root.step.hasNext === true
                        width: parent.width
                        label: L10n.continue_
                        onClicked: root.controller.goNext()
                    }
                    Repeater {
                        model: root.showControls && root.step.type === "choice" ? root.controller.options : []
                        delegate: GlassOutlineButton {
                            required property string modelData
                            required property int index
                            objectName: "troubleshootOption" + index
                            width: parent.width
                            label: modelData
                            tint: Brand.navActive
                            contentColor: Brand.text
                            onClicked: root.controller.chooseOption(index)
                        }
                    }
                    BrandButton {
                        objectName: "troubleshootRunFix"
                        visible: root.showControls && root.step.type === "autoFix"
                        width: parent.width
                        iconAsset: root.fixIcon(root.step.fixType || "")
                        label: root.step.fixTitle || ""
                        onClicked: root.controller.runFix()
                    }
                    TextAction {
                        objectName: "troubleshootSkipFix"
                        visible: root.showControls && root.step.type === "autoFix"
                        label: L10n.thisDidntHelp
                        onClicked: root.controller.skipFix()
                    }
                    BrandButton {
                        objectName: "troubleshootDoneThis"
                        visible: root.showControls && root.step.type === "manual" && root.step.hasNext === true
                        width: parent.width
                        label: L10n.iveDoneThis
                        onClicked: root.controller.goNext()
                    }
                    BrandButton {
                        objectName: "troubleshootDone"
                        visible: root.showControls && root.step.type === "success"
                        width: parent.width
                        label: L10n.done
                        onClicked: root.controller.resolve()
                    }
                    TextAction {
                        objectName: "troubleshootStillNeedHelp"
                        visible: root.showControls && root.step.type === "success"
                        label: L10n.iStillNeedHelp
                        onClicked: root.controller.escalate()
                    }
                    BrandButton {
                        objectName: "troubleshootContactSupport"
                        visible: root.showControls && root.step.type === "escalate"
                        width: parent.width
                        iconAsset: "assets/icons/users_group.svg"
                        label: L10n.contactSupport
                        onClicked: root.controller.escalate()
                    }
                    TextAction {
                        objectName: "troubleshootTryAgain"
                        visible: root.showControls && root.step.type === "escalate"
                        label: L10n.tryAgain
                        onClicked: root.controller.restart()
                    }
                }
            }
        }
    }
    // The top bar: close at the leading edge, the title, start over while a flow runs.
    Row {
        x: 20
        y: root.topInset + 12
        width: parent.width - 40
        spacing: 12
        GlassCard {
            objectName: "troubleshootClose"
            width: 50; height: 50; radius: 25; padding: 0
            tappable: true
            onTapped: root.controller.close()
            AppIcon { anchors.centerIn: parent; size: 22; source: "assets/icons/close.svg"; color: Brand.text }
        }
        GlassCard {
            width: parent.width - 62; height: 50; radius: 25; padding: 0
            PlainLabel {
                objectName: "troubleshootTitle"
                anchors.left: parent.left
                anchors.leftMargin: 20
                width: parent.width - 40 - (restart.visible ? 32 : 0)
                anchors.verticalCenter: parent.verticalCenter
                text: root.controller ? root.controller.title : ""
                font.pixelSize: TextSize.subtitle
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            AppIcon {
                id: restart
                objectName: "troubleshootRestart"
                visible: root.controller !== null && root.controller.running
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                size: 22
                source: "assets/icons/refresh.svg"
                color: Brand.text
                Accessible.name: L10n.startOver
                TapHandler { onTapped: root.controller.restart() }
            }
        }
    }
}
