import QtQuick
import BrelmX.Ui
import BrelmX.Profile

// The Profile tab: who the user is, how long with us, how we reach them, where they live and
// the account's two actions.
Column {
    id: tab
    required property ProfileScreenController controller
    signal accountAction(string action)
    // The membership tier's colour: diamond in the accent, platinum and silver in the text's shades, the rest in pink.
    readonly property color tierColour: {
        const tier = controller.membership.colour || "";
        if (tier === "diamond") return Brand.navActive;
        if (tier === "platinum") return Brand.withOpacity(Brand.ink, 0.85);
        if (tier === "silver") return Brand.withOpacity(Brand.ink, 0.7);
        return Brand.pinkInk;
    }
    spacing: 12

    Row {
        width: parent.width
        spacing: 12
        height: headerCard.implicitHeight
        GlassCard {
            id: headerCard
            objectName: "profileHeaderCard"
            width: (parent.width - 12) * 3 / 5
            height: parent.height
            padding: 16
            Column {
                width: parent.width
                spacing: 8
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 64; height: 64; radius: 32
                    gradient: Gradient {
                        GradientStop { position: 0; color: Brand.lime }
                        GradientStop { position: 1; color: Brand.brandPink }
                    }
                    AppText {
                        anchors.centerIn: parent
                        text: tab.controller.identity.initials || ""
                        color: Brand.onLime
                        font.pixelSize: TextSize.headlineLarge
                        font.weight: Font.Bold
                    }
                }
                AppText {
                    objectName: "profileDisplayLine"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: tab.controller.identity.displayLine || ""
                    color: Brand.ink
                    font.pixelSize: TextSize.subtitle
                    font.weight: Font.Bold
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: tab.controller.identity.email || ""
                    color: Brand.muted
                    font.pixelSize: TextSize.small
                    elide: Text.ElideRight
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 6
                    GlassPill {
                        visible: tab.controller.identity.verified === true
                        icon: "assets/icons/verified_check.svg"
                        text: tab.controller.identity.verifiedText || ""
                    }
                    GlassPill {
                        visible: (tab.controller.identity.role || "").length > 0
                        icon: "assets/icons/star.svg"
                        text: tab.controller.identity.role || ""
                        tint: Brand.pinkInk
                    }
                }
                GlassPill {
                    objectName: "profileEdit"
                    anchors.horizontalCenter: parent.horizontalCenter
                    icon: "assets/icons/pen.svg"
                    text: tab.controller.identity.editText || ""
                    tappable: true
                    onTapped: tab.controller.editRowTapped("editProfile")
                }
            }
        }
        GlassCard {
            id: memberCard
            objectName: "profileMembershipCard"
            width: (parent.width - 12) * 2 / 5
            height: parent.height
            padding: 12
            fillColor: Brand.withOpacity(tab.tierColour, 0.10)
            Column {
                width: parent.width
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Rectangle {
                    visible: !tab.controller.membership.plain
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 44; height: 44; radius: 12
                    color: Brand.withOpacity(tab.tierColour, 0.16)
                    AppIcon {
                        anchors.centerIn: parent
                        source: tab.controller.membership.icon || ""
                        size: 24
                        color: tab.tierColour
                    }
                }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: tab.controller.membership.tierName || ""
                    color: tab.controller.membership.plain ? Brand.ink
                                                           : tab.tierColour
                    font.pixelSize: TextSize.bodyLarge
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                }
                GlassPill {
                    visible: !tab.controller.membership.plain
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: tab.controller.membership.memberLabel || ""
                    tint: tab.tierColour
                }
                AppText {
                    objectName: "profileTenure"
                    visible: !tab.controller.membership.plain
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: tab.controller.membership.tenure || ""
                    color: Brand.ink
                    font.pixelSize: TextSize.titleLarge
                    font.weight: Font.Bold
                }
                AppText {
                    visible: !tab.controller.membership.plain
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: tab.controller.membership.withUs || ""
                    color: Brand.muted
                    font.pixelSize: TextSize.caption
                }
                AppText {
                    visible: !tab.controller.membership.plain
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: tab.controller.membership.since || ""
                    color: Brand.muted
                    font.pixelSize: TextSize.tiny
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                }
            }
        }
    }

    ProfileSectionHeader { title: tab.controller.sectionTitles.contact }
    ProfileCard {
        objectName: "profileContactCard"
        rows: tab.controller.contactRows
        onRowTapped: function(entry) { tab.controller.editRowTapped(entry.action); }
    }
    ProfileSectionHeader { title: tab.controller.sectionTitles.preferences }
    ProfileCard {
        objectName: "profilePreferencesCard"
        rows: tab.controller.preferenceRows
        onRowTapped: function(entry) { tab.controller.preferenceRowTapped(entry.action); }
    }
    ProfileSectionHeader { title: tab.controller.sectionTitles.location }
    ProfileCard {
        objectName: "profileLocationCard"
        rows: tab.controller.locationRows
        onRowTapped: function(entry) { tab.controller.editRowTapped(entry.action); }
    }
    ProfileSectionHeader { title: tab.controller.sectionTitles.account }
    ProfileCard {
        objectName: "profileAccountCard"
        rows: tab.controller.accountRows
        accent: Brand.pinkInk
        onRowTapped: function(entry) { tab.accountAction(entry.action); }
    }
}
