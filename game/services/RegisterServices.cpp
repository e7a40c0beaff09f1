/*
 * Registers the service components by name and builds two JSON lists from the current runtime's
 * services. The same two builders serve the runner's dump and servicesDumpSection(), so both
 * report the same shape.
 */
#include "game/services/RegisterServices.h"

#include "engine/core/Dump.h"
#include "engine/core/Runtime.h"
#include "game/services/ads/AdNetworks.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/HouseAdOverlay.h"
#include "game/services/analytics/GAScript.h"
#include "game/services/analytics/LocalAnalytics.h"

namespace game {

namespace {

nlohmann::json analyticsSection() {
    nlohmann::json out = nlohmann::json::array();
    eng::Runtime* rt = eng::Runtime::current();
    LocalAnalytics* a = rt ? rt->service<LocalAnalytics>() : nullptr;
    // No runtime or no analytics service gives an empty array, not null.
    if (!a) return out;
    for (const AnalyticsEvent& e : a->sent()) {
        nlohmann::json j = {{"kind", e.kind}, {"id", e.id}};
        // The key is left out when there is no status, so readers must not expect it on each
        // event.
        if (!e.status.empty()) j["status"] = e.status;
        out.push_back(std::move(j));
    }
    return out;
}

nlohmann::json adsSection() {
    eng::Runtime* rt = eng::Runtime::current();
    AdNetworks* n = rt ? rt->service<AdNetworks>() : nullptr;
    return n ? n->journal().entries() : nlohmann::json::array();
}

} // namespace

void registerServices(eng::Registry& r) {
    r.add<AdsManager>("AdsManager");
    r.add<GAScript>("GAScript");
    r.add<HouseAdOverlay>("HouseAdOverlay");
    // The function itself is handed over, not a list built at registration time.
    eng::addDumpSection("analytics", analyticsSection);
    eng::addDumpSection("ads", adsSection);
}

nlohmann::json servicesDumpSection() { return {{"analytics", analyticsSection()}, {"ads", adsSection()}}; }

} // namespace game
