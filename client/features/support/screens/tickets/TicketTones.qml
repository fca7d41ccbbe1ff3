import QtQuick
import BrelmX.Ui

// The colour words of the ticket screens as colours: lime reads darker on the light theme.
QtObject {
    function color(tone) {
        return tone === "lime" ? Brand.navActive : tone === "red" ? Brand.danger
             : tone === "grey" ? Brand.grey : Brand.brandPink;
    }
}
