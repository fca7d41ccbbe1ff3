#pragma once

#include <QColor>

namespace brelmx::ui {

// A colour for each interface brightness; a role that looks the same in both gives one value.
struct Tone {
  QRgb dark;
  QRgb light;
  constexpr explicit Tone(QRgb both) : dark(both), light(both) {}
  constexpr Tone(QRgb darkArgb, QRgb lightArgb) : dark(darkArgb), light(lightArgb) {}
  QColor in(bool isDark) const { return QColor::fromRgba(isDark ? dark : light); }
  // At the interface brightness in force.
  QColor now() const;
};

// Every colour value of the interface, written once. Themes, tokens and feature controllers
// ask for the roles below, never for a value.
namespace swatch {
inline constexpr QRgb white = 0xFFFFFFFF;
inline constexpr QRgb black = 0xFF000000;
inline constexpr QRgb transparent = 0x00000000;
inline constexpr QRgb lime = 0xFFC6FF3D;
inline constexpr QRgb limeHover = 0xFFB2E82F;
inline constexpr QRgb limeHoverLight = 0xFFABE52B;
inline constexpr QRgb limePressed = 0xFF9CCF26;
inline constexpr QRgb limePressedLight = 0xFF97CC22;
inline constexpr QRgb limeFocusLight = 0xFF8FBF1E;
inline constexpr QRgb limePill = 0xFF96C414;
inline constexpr QRgb limeDeep = 0xFF7FB800;
inline constexpr QRgb limeInk = 0xFF5C8A00;
inline constexpr QRgb limeInkDeep = 0xFF3F7A00;
inline constexpr QRgb brandPink = 0xFFFF3DA6;
inline constexpr QRgb pinkInk = 0xFFFF6CC0;
inline constexpr QRgb pinkInkLight = 0xFFD81B86;
inline constexpr QRgb red = 0xFFFF5C6C;
inline constexpr QRgb redLight = 0xFFE0354A;
inline constexpr QRgb night = 0xFF08080A;
inline constexpr QRgb inkBlack = 0xFF0B0B0E;
inline constexpr QRgb ash = 0xFF121212;
inline constexpr QRgb slateInk = 0xFF12121C;
inline constexpr QRgb shadow = 0x73000000;
inline constexpr QRgb shadowLight = 0x1F14142D;
inline constexpr QRgb card = 0xFF131316;
inline constexpr QRgb raised = 0xFF1C1C21;
inline constexpr QRgb dividerDark = 0xFF2A2A30;
inline constexpr QRgb dividerLight = 0xFFDCDDE1;
inline constexpr QRgb snow = 0xFFF5F6F8;
inline constexpr QRgb page = 0xFFF4F5F1;
inline constexpr QRgb raisedLight = 0xFFECEDE7;
inline constexpr QRgb bubbleLight = 0xFFEEEEF2;
inline constexpr QRgb text2 = 0xFF9A9CA6;
inline constexpr QRgb text2Light = 0xFF5A5C66;
inline constexpr QRgb text3 = 0xFF6F717C;
inline constexpr QRgb text3Light = 0xFF8A8C96;
inline constexpr QRgb neutral = 0xFF90A4AE;
inline constexpr QRgb neutralLight = 0xFF546E7A;
inline constexpr QRgb subtle = 0xFF8E8E93;
inline constexpr QRgb subtleLight = 0xFF6C6C70;
inline constexpr QRgb silver = 0xFFC7CBD1;
inline constexpr QRgb silverLight = 0xFF8A9099;
inline constexpr QRgb slate = 0xFF607D8B;
inline constexpr QRgb blueGrey = 0xFF78909C;
inline constexpr QRgb grey = 0xFF9E9E9E;
inline constexpr QRgb coolGrey = 0xFF9CA3AF;
inline constexpr QRgb silverGrey = 0xFFBDBDBD;
inline constexpr QRgb medalSilver = 0xFFC0C0C0;
inline constexpr QRgb medalSilverDeep = 0xFF808080;
inline constexpr QRgb platinum = 0xFFE5E4E2;
inline constexpr QRgb blue = 0xFF3D7BFF;
inline constexpr QRgb cyan = 0xFF0099CC;
inline constexpr QRgb telegram = 0xFF0088CC;
inline constexpr QRgb whatsApp = 0xFF25D366;
inline constexpr QRgb ciscoBlue = 0xFF049FD9;
// Severities of threats and risks.
inline constexpr QRgb critical = 0xFFB71C1C;
inline constexpr QRgb high = 0xFFE53935;
inline constexpr QRgb medium = 0xFFFFA726;
inline constexpr QRgb low = 0xFFFFEB3B;
inline constexpr QRgb info = 0xFF42A5F5;
inline constexpr QRgb safe = 0xFF4CAF50;
// The marks of the services a disguise looks like.
inline constexpr QRgb teams = 0xFF6264A7;
inline constexpr QRgb shaparak = 0xFF00A86B;
inline constexpr QRgb https = 0xFF43A047;
inline constexpr QRgb google = 0xFFEA4335;
inline constexpr QRgb zoom = 0xFF2D8CFF;
inline constexpr QRgb vk = 0xFF4C75A3;
inline constexpr QRgb yandex = 0xFFFF0000;
inline constexpr QRgb weChat = 0xFF07C160;
}  // namespace swatch

namespace palette {
// Text and page.
inline constexpr Tone text{swatch::snow, swatch::inkBlack};
inline constexpr Tone text2{swatch::text2, swatch::text2Light};
inline constexpr Tone text3{swatch::text3, swatch::text3Light};
inline constexpr Tone page{swatch::night, swatch::page};
inline constexpr Tone surface{swatch::card, swatch::white};
inline constexpr Tone raised{swatch::raised, swatch::raisedLight};
// A page background and its text in the toolkit's colour scheme.
inline constexpr Tone schemeBackground{swatch::ash, swatch::white};
inline constexpr Tone onSchemeBackground{swatch::white, swatch::black};
inline constexpr Tone divider{swatch::dividerDark, swatch::dividerLight};
// The base of the thin outlines, drawn at a tenth of its opacity.
inline constexpr Tone outline{swatch::white, swatch::slateInk};
// Full-contrast marks (white or near-black) and their opposite.
inline constexpr Tone ink{swatch::white, swatch::inkBlack};
inline constexpr Tone paper{swatch::inkBlack, swatch::white};
inline constexpr Tone hairline{swatch::white, swatch::black};
// White or black, for marks that take their opacity from their use.
inline constexpr Tone contrast{swatch::white, swatch::black};
inline constexpr Tone recessed{swatch::black, swatch::slateInk};
// The accent: the lime on the dark theme, a deeper green that reads on the light one.
inline constexpr Tone accent{swatch::lime, swatch::limeInk};
inline constexpr Tone accentHover{swatch::limeHover, swatch::limeHoverLight};
inline constexpr Tone accentPressed{swatch::limePressed, swatch::limePressedLight};
inline constexpr Tone accentFocus{swatch::lime, swatch::limeFocusLight};
inline constexpr Tone accentPill{swatch::lime, swatch::limePill};
inline constexpr Tone success{swatch::lime, swatch::limeInkDeep};
inline constexpr Tone pinkInk{swatch::pinkInk, swatch::pinkInkLight};
inline constexpr Tone onPink{swatch::night, swatch::white};
inline constexpr Tone danger{swatch::red, swatch::redLight};
inline constexpr Tone onDanger{swatch::snow, swatch::white};
inline constexpr Tone neutral{swatch::neutral, swatch::neutralLight};
inline constexpr Tone subtle{swatch::subtle, swatch::subtleLight};
inline constexpr Tone silver{swatch::silver, swatch::silverLight};
inline constexpr Tone snackBar{swatch::raised, swatch::card};
inline constexpr Tone shadow{swatch::shadow, swatch::shadowLight};
// The glass: a white veil, and its border of white or of a dark ink.
inline constexpr Tone glassVeil{swatch::white};
inline constexpr Tone glassEdge{swatch::white, swatch::slateInk};
inline constexpr Tone glassBoxEdge{swatch::white, swatch::night};
inline constexpr Tone bottomEdge{swatch::transparent, swatch::white};

// The same in both themes.
inline constexpr Tone lime{swatch::lime};
inline constexpr Tone onLime{swatch::night};
inline constexpr Tone brandPink{swatch::brandPink};
// The danger colour for fills and tints, which keep the dark theme's red on the light one.
inline constexpr Tone dangerFill{swatch::red};
// Text and marks on the bright lime and pink fills.
inline constexpr Tone inkOnBright{swatch::inkBlack};
inline constexpr Tone white{swatch::white};
// The black of the bars' fading gradients, given its opacity by each stop.
inline constexpr Tone shade{swatch::black};
inline constexpr Tone transparent{swatch::transparent};
inline constexpr Tone slate{swatch::slate};
inline constexpr Tone blueGrey{swatch::blueGrey};
inline constexpr Tone grey{swatch::grey};
inline constexpr Tone coolGrey{swatch::coolGrey};
// Podium and tier medals.
inline constexpr Tone silverGrey{swatch::silverGrey};
inline constexpr Tone medalSilver{swatch::medalSilver};
inline constexpr Tone medalSilverDeep{swatch::medalSilverDeep};
inline constexpr Tone platinum{swatch::platinum};
inline constexpr Tone blue{swatch::blue};
// A received chat bubble on the light theme.
inline constexpr Tone lightBubble{swatch::bubbleLight};
// The two ends of the lime-to-cyan gradient.
inline constexpr Tone limeDeep{swatch::limeDeep};
inline constexpr Tone cyan{swatch::cyan};
inline constexpr Tone telegram{swatch::telegram};
inline constexpr Tone whatsApp{swatch::whatsApp};
// The Cisco-compatible protocol's mark.
inline constexpr Tone ciscoBlue{swatch::ciscoBlue};
// Severities, shared by the threat feed and the app scanner; unknown ones are grey.
inline constexpr Tone severityCritical{swatch::critical};
inline constexpr Tone severityHigh{swatch::high};
inline constexpr Tone severityMedium{swatch::medium};
inline constexpr Tone severityLow{swatch::low};
inline constexpr Tone severityInfo{swatch::info};
inline constexpr Tone severitySafe{swatch::safe};
// The marks of the services a disguise looks like.
inline constexpr Tone teams{swatch::teams};
inline constexpr Tone shaparak{swatch::shaparak};
inline constexpr Tone https{swatch::https};
inline constexpr Tone google{swatch::google};
inline constexpr Tone zoom{swatch::zoom};
inline constexpr Tone vk{swatch::vk};
inline constexpr Tone yandex{swatch::yandex};
inline constexpr Tone weChat{swatch::weChat};
// A swatch at a role's own opacity.
constexpr QRgb atAlpha(QRgb colour, int alpha) { return (colour & 0x00FFFFFFu) | (QRgb(alpha) << 24); }
// Secondary text and icons on the glass sheets (white at 150/255 on the dark theme), and the
// stronger one of the dialogs over them (170/255).
inline constexpr Tone sheetSecondaryText{atAlpha(swatch::white, 150), swatch::text2Light};
inline constexpr Tone dialogSecondaryText{atAlpha(swatch::white, 170), swatch::text2Light};
// The app's veils, scrims and tiles, each at its opacity (the app's screens and the kit).
// Behind a sheet; behind a dialog that blocks the page; around the QR viewfinder; around a coach mark.
inline constexpr Tone scrim{swatch::shadow};
inline constexpr Tone modalScrim{atAlpha(swatch::black, 140)};
inline constexpr Tone viewfinderMask{atAlpha(swatch::black, 179)};
inline constexpr Tone coachmarkScrim{0xE6060608};
// The update prompts' glass card and banner.
inline constexpr Tone updateCard{0xDB121217, atAlpha(swatch::white, 224)};
inline constexpr Tone updateBanner{0xD1121217, atAlpha(swatch::white, 217)};
// The snack bar's veil, under its tint.
inline constexpr Tone snackVeil{atAlpha(swatch::black, 180), atAlpha(swatch::white, 230)};
// The floating header's fade from its top to its bottom, its bottom rule and its round button.
inline constexpr Tone headerFadeTop{atAlpha(swatch::black, 180), atAlpha(swatch::white, 240)};
inline constexpr Tone headerFadeMiddle{atAlpha(swatch::black, 120), atAlpha(swatch::white, 220)};
inline constexpr Tone headerFadeBottom{atAlpha(swatch::black, 60), atAlpha(swatch::white, 180)};
inline constexpr Tone headerRule{atAlpha(swatch::white, 20), atAlpha(swatch::black, 12)};
inline constexpr Tone headerButton{atAlpha(swatch::white, 15), atAlpha(swatch::black, 8)};
// A tile or field set into a card, its border, and a progress track not yet reached.
inline constexpr Tone tileFill{atAlpha(swatch::white, 10), atAlpha(swatch::black, 5)};
inline constexpr Tone tileBorder{atAlpha(swatch::white, 20), atAlpha(swatch::black, 10)};
inline constexpr Tone stepTrack{atAlpha(swatch::white, 30), atAlpha(swatch::black, 15)};
// A choice row: its fill and border, chosen or not, and its radio ring.
inline constexpr Tone optionFill{atAlpha(swatch::white, 10), atAlpha(swatch::white, 230)};
inline constexpr Tone optionBorder{atAlpha(swatch::white, 20), atAlpha(swatch::black, 15)};
inline constexpr Tone optionChosenFill{atAlpha(swatch::lime, 18)};
inline constexpr Tone optionChosenBorder{atAlpha(swatch::lime, 90)};
inline constexpr Tone radioRing{atAlpha(swatch::white, 40), atAlpha(swatch::black, 25)};
// The faint discs behind an accent or a pink icon.
inline constexpr Tone accentTint{atAlpha(swatch::lime, 25)};
inline constexpr Tone pinkTint{atAlpha(swatch::brandPink, 25)};
// Over pictures and video, the same in both themes: the fades under a caption or the player's
// controls, the round play button and its edge, the seek bar's track, the play mark on a picture
// still loading; and the faint lime tile behind a service's logo. The opacity is the role's own.
inline constexpr Tone mediaScrim{atAlpha(swatch::black, 140)};
inline constexpr Tone mediaScrimDeep{atAlpha(swatch::black, 179)};
inline constexpr Tone mediaButton{atAlpha(swatch::black, 128)};
inline constexpr Tone mediaButtonEdge{atAlpha(swatch::white, 89)};
inline constexpr Tone mediaTrack{atAlpha(swatch::white, 77)};
inline constexpr Tone mediaPlaceholderMark{atAlpha(swatch::white, 64)};
inline constexpr Tone logoTile{atAlpha(swatch::lime, 25)};
}  // namespace palette

// White, black and the brand pink at an opacity (the alpha byte in the name), for the mesh
// pairing page, drawn on the camera's black in both themes, and the settings screens, which
// pick the role for the brightness of the surface they draw on.
namespace swatch {
inline constexpr QRgb white8 = 0x08FFFFFF;
inline constexpr QRgb white15 = 0x0FFFFFFF;
inline constexpr QRgb white80 = 0x50FFFFFF;
inline constexpr QRgb white100 = 0x64FFFFFF;
inline constexpr QRgb white120 = 0x78FFFFFF;
inline constexpr QRgb white153 = 0x99FFFFFF;
inline constexpr QRgb white179 = 0xB3FFFFFF;
inline constexpr QRgb white180 = 0xB4FFFFFF;
inline constexpr QRgb black4 = 0x04000000;
inline constexpr QRgb black10 = 0x0A000000;
inline constexpr QRgb black60 = 0x3C000000;
inline constexpr QRgb black204 = 0xCC000000;
inline constexpr QRgb brandPink204 = 0xCCFF3DA6;
}  // namespace swatch

namespace palette {
// The pairing page: the panel over the camera while a claim runs, the text and idle marks on the
// camera, and the moving scan line (the dim around its scan window is the viewfinder mask).
inline constexpr Tone cameraPanel{swatch::black204};
inline constexpr Tone onCameraText{swatch::white179};
inline constexpr Tone onCameraIdle{swatch::white153};
inline constexpr Tone scanLine{swatch::brandPink204};
// Settings texts on a dark surface: a tile's caption, a section's or option's label and a soft
// heading (the light theme's is the secondary text).
inline constexpr Tone captionOnDark{swatch::white120};
inline constexpr Tone labelOnDark{swatch::white100};
inline constexpr Tone softTextOnDark{swatch::white180};
// Settings lines and fills, on a dark surface and on a light one: row dividers and box edges,
// the edge of an unselected option, a log box and a panel.
inline constexpr Tone dividerOnDark{swatch::white15};
inline constexpr Tone dividerOnLight{swatch::black10};
inline constexpr Tone optionEdgeOnDark{swatch::white80};
inline constexpr Tone optionEdgeOnLight{swatch::black60};
inline constexpr Tone logWellOnDark{swatch::white8};
inline constexpr Tone logWellOnLight{swatch::black4};
inline constexpr Tone panelOnDark{swatch::white15};
inline constexpr Tone panelOnLight{swatch::black10};
}  // namespace palette

}  // namespace brelmx::ui
