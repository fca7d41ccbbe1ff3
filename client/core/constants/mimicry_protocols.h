#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <span>

#include "data/models/mimicry_mode.h"
#include "data/models/mimicry_protocol.h"

namespace brelmx {

// The traffic-disguise profiles in declaration order, with their display names, wire names
// and the countries they suit ("*" for every country).
std::span<const MimicryProtocol> allMimicryProtocols();
QString name(MimicryProtocol profile);
QString wireName(MimicryProtocol profile);
QStringList recommendedRegions(MimicryProtocol profile);
QString textForm(MimicryProtocol profile);
// The profile whose wire name equals `word`; nothing for any other word.
std::optional<MimicryProtocol> mimicryFromWireName(const QString& word);

// "Auto (Recommended)" or "Manual Selection".
QString name(MimicryMode mode);
QString textForm(MimicryMode mode);

}  // namespace brelmx
