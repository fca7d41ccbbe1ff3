pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.App
import BrelmX.SecurityTools

// The dark-web monitor over a DarkWebMonitorController: the hero card, the search and monitored
// pages, the breach cards and their details, in one scrolling column under a floating header.
Item {
    id: root
    objectName: "darkWebMonitorScreen"
    property AppShell shell: null
    property GlassFeedbackHost feedback: null
    property real topInset: 0
    property DarkWebMonitorController controller: DarkWebMonitorController {}
    LayoutMirroring.enabled: L10n.rtl
    LayoutMirroring.childrenInherit: true

    Binding { target: root.controller; property: "language"; value: L10n.localeName }
    Connections {
        target: root.controller
        function onCheckFinished() { address.text = ""; }
    }
    function openSheet(component, properties) {
        if (root.feedback) return root.feedback.open(component, properties, null);
        return component.createObject(root, properties);
    }
    Component { id: breachDetails; DarkWebBreachDetails {} }
    Component { id: notificationSettings; DarkWebNotificationSettings {} }

    Rectangle { anchors.fill: parent; color: Brand.bg }
    GlassGradientBackground { anchors.fill: parent; position: "top" }
    GlassGradientBackground { anchors.fill: parent; position: "bottom" }

    Flickable {
        id: page
        objectName: "darkWebContent"
        anchors.fill: parent
        contentHeight: column.height + column.y + 40
        clip: true
        Column {
            id: column
            width: Math.min(page.width - 32, 680)
            x: (page.width - width) / 2
            y: pinnedBanner.y + pinnedBanner.height + 16
            spacing: 16

            DarkWebHero { width: parent.width; controller: root.controller }
            ToolSegments {
                objectName: "darkWebTabs"
                width: parent.width
                current: root.controller.tab
                tabs: [{ label: L10n.searchTab, icon: "assets/icons/search.svg" },
                       { label: L10n.monitoredTab, icon: "assets/icons/eye.svg" }]
                onChosen: index => root.controller.selectTab(index)
            }

            // The search page.
            GlassCard {
                objectName: "searchCard"
                width: parent.width
                visible: root.controller.tab === 0
                Column {
                    width: parent.width
                    spacing: 12
                    AppText { text: L10n.checkYourEmail; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold; color: Brand.text }
                    ToolTextField {
                        id: address
                        objectName: "emailField"
                        width: parent.width
                        hint: L10n.enterYourEmailAddress
                        onAccepted: root.controller.check(address.text)
                    }
                    BrandButton {
                        objectName: "checkButton"
                        width: parent.width
                        label: root.controller.checkButtonText
                        iconAsset: root.controller.scanning ? "" : "assets/icons/search.svg"
                        enabled: !root.controller.scanning
                        onClicked: root.controller.check(address.text)
                    }
                }
            }
            Row {
                objectName: "breachesHeading"
                width: parent.width
                spacing: 8
                visible: root.controller.tab === 0 && root.controller.hasSearched && root.controller.showsBreaches
                AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 18; source: "assets/icons/warning.svg"; color: Brand.danger }
                AppText { anchors.verticalCenter: parent.verticalCenter; text: root.controller.resultsTitle; font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold; color: Brand.danger }
            }
            Repeater {
                model: root.controller.tab === 0 && root.controller.hasSearched ? root.controller.breaches : []
                delegate: DarkWebBreachCard {
                    required property breachView modelData
                    required property int index
                    objectName: "breach" + index
                    width: column.width
                    entry: modelData
                    onTapped: root.openSheet(breachDetails, { entry: modelData })
                }
            }
            GlassCard {
                objectName: "noBreaches"
                width: parent.width
                visible: root.controller.tab === 0 && root.controller.hasSearched && !root.controller.showsBreaches
                Column {
                    width: parent.width
                    spacing: 8
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 56; height: 56; radius: 28
                        color: Brand.withOpacity(Brand.navActive, 0.15)
                        AppIcon { anchors.centerIn: parent; size: 28; source: "assets/icons/check_circle.svg"; color: Brand.navActive }
                    }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: L10n.sampleResult(L10n.noBreachesFound); font.pixelSize: TextSize.bodyLarge; font.weight: Font.Bold; color: Brand.text }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; maximumLineCount: 2; text: L10n.sampleAddressNotChecked; font.pixelSize: TextSize.footnote; color: Brand.text3 }
                }
            }
            Column {
                objectName: "whatWeCheck"
                width: parent.width
                spacing: 10
                visible: root.controller.tab === 0 && root.controller.showsInfoSection
                AppText { text: L10n.whatWeCheck; font.pixelSize: TextSize.subtitle; font.weight: Font.Bold; color: Brand.text }
                ToolInfoCard { width: parent.width; icon: "assets/icons/email.svg"; title: L10n.emailAddresses; description: L10n.checkIfEmailInBreachDatabases; tone: Brand.navActive }
                ToolInfoCard { width: parent.width; icon: "assets/icons/lock.svg"; title: L10n.passwordLeaks; description: L10n.detectIfPasswordsExposed; tone: Brand.danger }
                ToolInfoCard { width: parent.width; icon: "assets/icons/user.svg"; title: L10n.personalInfo; description: L10n.namesPhoneNumbersAddresses; tone: Brand.pinkInk }
                ToolInfoCard { width: parent.width; icon: "assets/icons/card.svg"; title: L10n.financialData; description: L10n.creditCardInfoBankingDetails; tone: Brand.pinkInk }
            }

            // The monitored page.
            DarkWebMonitoredList {
                width: parent.width
                visible: root.controller.tab === 1
                controller: root.controller
            }
        }
    }

    // The notice stays in view while results scroll beneath it.
    Rectangle {
        id: pinnedBanner
        x: column.x
        y: root.topInset + 84
        width: column.width
        height: banner.implicitHeight
        radius: banner.radius
        color: Brand.bg
        ToolBanner { id: banner; anchors.fill: parent }
    }

    GlassPillHeader {
        objectName: "darkWebHeader"
        width: root.width
        topInset: root.topInset
        title: "Dark Web Monitor"
        iconAsset: "assets/icons/incognito.svg"
        iconColor: Brand.pinkInk
        trailingIcon: "assets/icons/bell.svg"
        onBack: if (root.shell) root.shell.navigator.pop()
        onTrailingTapped: root.openSheet(notificationSettings, {})
    }
}
