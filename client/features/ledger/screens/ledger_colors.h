#pragma once

#include <QColor>

namespace brelmx::ledger {

// The meaning-carrying colours of the wallet screen, by the UI brightness.
inline QColor ledgerGreen(bool dark) { return QColor::fromRgba(dark ? 0xFFC6FF3D : 0xFF5C8A00); }
inline QColor ledgerPink(bool dark) { return QColor::fromRgba(dark ? 0xFFFF6CC0 : 0xFFD81B86); }
inline QColor ledgerRed(bool dark) { return QColor::fromRgba(dark ? 0xFFFF5C6C : 0xFFE0354A); }

}  // namespace brelmx::ledger
