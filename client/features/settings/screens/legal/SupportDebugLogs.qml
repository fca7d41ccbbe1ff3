import QtQuick
import BrelmX.Ui
import BrelmX.Settings

// The support form of the debug-log sheet, which the support bar's debug tab opens on the
// support screens and on the legal hub.
QtObject {
    id: root
    property GlassFeedbackHost feedback: null
    // The sheet's parent where no feedback host is given.
    property Item fallbackParent: null
    readonly property Component sheet: Component { DebugLogsSheet {} }

    function open() {
        const host = root.feedback;
        const shown = host ? host.open(root.sheet, { supportLayout: true }, null)
                           : root.fallbackParent ? root.sheet.createObject(root.fallbackParent, { supportLayout: true }) : null;
        if (!shown) return null;
        shown.controller = SettingsFeature.createSupportDebugLogSheet(shown);
        shown.controller.snackbar.connect(function(message, type, ms) { if (host) host.showGlassSnackBar(message, type, { duration: ms }); });
        shown.controller.start();
        return shown;
    }
}
