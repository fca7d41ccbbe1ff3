pragma ComponentBehavior: Bound
import QtQuick
import BrelmX.Ui
import BrelmX.L10n
import BrelmX.Security

// Everything the service returned for one sample app: risk, threat indicators and permissions. It
// only shows; its buttons close it, and uninstalling says that nothing was removed.
SecuritySheet {
    id: root
    objectName: "appDetailSheet"
    required property appScanView entry
    fraction: 0.7
    minFraction: 0.5
    maxFraction: 0.95
    readonly property color risk: entry.riskColor
    signal uninstallTapped()

    Row {
        width: parent.width
        spacing: 12
        Rectangle {
            width: 52; height: 52; radius: 14
            color: Brand.border
            AppText { anchors.centerIn: parent; text: root.entry.initial; color: Brand.ink; font.pixelSize: TextSize.headlineLarge; font.weight: Font.Bold }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 64
            AppText { width: parent.width; text: root.entry.name; color: Brand.ink; font.pixelSize: TextSize.titleLarge; font.weight: Font.Bold; elide: Text.ElideRight }
            AppText { width: parent.width; text: root.entry.packageName; color: Brand.muted; font.pixelSize: TextSize.small; elide: Text.ElideRight }
        }
    }
    Rectangle {
        objectName: "appDetailRisk"
        width: parent.width
        height: 80
        radius: 14
        border.color: Brand.withOpacity(root.risk, 0.3)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Brand.withOpacity(root.risk, 0.2) }
            GradientStop { position: 1; color: Brand.withOpacity(root.risk, 0.1) }
        }
        Column {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            AppText { text: L10n.riskScoreLabel; color: Brand.muted; font.pixelSize: TextSize.small }
            Row {
                AppText { text: root.entry.riskScore; color: root.risk; font.pixelSize: TextSize.displayMedium; font.weight: Font.Bold }
                AppText { anchors.bottom: parent.bottom; anchors.bottomMargin: 4; text: "/" + root.entry.hundred; color: Brand.muted; font.pixelSize: TextSize.body }
            }
        }
        GlassPill { size: "small"; anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter; text: root.entry.riskLevel; tint: root.risk; strong: true }
    }
    AppDetailSection {
        objectName: "appThreatIndicators"
        visible: root.entry.threatening
        title: L10n.threatIndicators
        icon: "warning_triangle"
        tone: root.risk
        Repeater {
            model: (root.entry.malicious ? [{ text: L10n.malwareDetected, icon: "bug", ink: Brand.danger, tint: Brand.dangerFill }] : [])
                .concat(root.entry.spyware ? [{ text: L10n.spywareDetectedLabel, icon: "eye", ink: Brand.pinkInk, tint: Brand.brandPink }] : [])
                .concat(root.entry.stalkerware ? [{ text: L10n.stalkerwareDetected, icon: "user_check", ink: Brand.pinkInk, tint: Brand.brandPink }] : [])
            // A list this sheet puts together from literals: no C++ type names its rows.
            delegate: SecurityListRow { required property var modelData; objectName: "appIndicator_" + modelData.icon; icon: modelData.icon; tone: modelData.ink; tint: modelData.tint; title: modelData.text }
        }
        Repeater {
            model: root.entry.threats
            delegate: SecurityListRow { required property string modelData; icon: "shield"; tone: root.risk; title: modelData }
        }
    }
    AppDetailSection {
        visible: root.entry.dangerousPermissions.length > 0
        title: L10n.dangerousPermissions
        icon: "shield"
        tone: Brand.pinkInk
        borderTone: Brand.brandPink
        Repeater {
            model: root.entry.dangerousPermissions
            delegate: AppPermissionRow { required property string modelData; text: modelData; dangerous: true }
        }
    }
    AppDetailSection {
        objectName: "appAllPermissions"
        visible: root.entry.permissions.length > 0
        title: root.entry.permissionsTitle
        icon: "document"
        tone: Brand.navActive
        Repeater {
            model: root.entry.permissions
            delegate: AppPermissionRow { required property appPermission modelData; text: modelData.text; dangerous: modelData.dangerous }
        }
        AppText { visible: text.length > 0; text: root.entry.morePermissions; color: Brand.muted; font.pixelSize: TextSize.small }
    }
    SecurityButton { visible: root.entry.threatening; width: parent.width; fill: Brand.dangerFill; content: "white"; icon: "trash"; label: L10n.uninstallApp; objectName: "appDetailUninstall"; onClicked: { root.uninstallTapped(); root.close(undefined); } }
    SecurityButton { objectName: "appDetailClose"; width: parent.width; outlined: true; fill: Brand.ink; icon: "close"; label: L10n.close; onClicked: root.close(undefined) }
}
