import QtQuick
import BrelmX.Ui

// The palette of the home page's colour roles ("accent", "neutral", "dim", "warning", "danger").
QtObject {
    function color(role) {
        if (role === "accent") return Brand.lime;
        if (role === "neutral") return Brand.text2;
        if (role === "danger") return Brand.danger;
        if (role === "warning") return Brand.pinkInk;
        return Brand.text3;
    }
    // The accent as text or icon: lime on dark surfaces, a deep green on light ones.
    function ink(role) { return role === "accent" && !Brand.dark ? Brand.limeInk : color(role); }
}
