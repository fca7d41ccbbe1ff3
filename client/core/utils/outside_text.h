#pragma once

#include <QString>

namespace brelmx {

// Text from outside the program as it may be shown: C0 control characters (NUL included) are
// dropped but for tab and line feed, and every bidirectional embedding, override or isolate the
// text opens is closed at the end of its line, so none reaches the next line or the text drawn
// after it; a closing mark with nothing of the line's own to close is dropped. Text without such
// characters is returned as it is.
QString containedOutsideText(const QString& text);

}  // namespace brelmx
