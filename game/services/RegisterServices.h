#pragma once
// The ad and analytics services.
#include <nlohmann/json.hpp>

#include "engine/core/Registry.h"

namespace game {

// AdsManager, GAScript and the house-ad overlay under their scene names; also adds
// the "analytics" and "ads" sections to the runner's dump.
void registerServices(eng::Registry& r);

// {"analytics": the events sent during the run, in order, with their kind;
//  "ads": each show request and what was shown, per network and format}, for the
// current runtime (empty lists when there is none).
nlohmann::json servicesDumpSection();

} // namespace game
