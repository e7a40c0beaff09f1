#pragma once
// What the ad side did during the run, in order: each show request (and which
// network took it, if any) and what the player was shown. The runner's dump lists it.
#include <string>

#include <nlohmann/json.hpp>

namespace game {

class AdJournal {
public:
    // {"event", "network" (null when none), "format", and any further details}.
    void add(const std::string& event, const std::string& network, const std::string& format,
             nlohmann::json details = nlohmann::json::object()) {
        nlohmann::json e = details.is_object() ? std::move(details) : nlohmann::json::object();
        e["event"] = event;
        e["network"] = network.empty() ? nlohmann::json() : nlohmann::json(network);
        e["format"] = format;
        entries_.push_back(std::move(e));
    }
    const nlohmann::json& entries() const { return entries_; }
    void clear() { entries_ = nlohmann::json::array(); }

private:
    nlohmann::json entries_ = nlohmann::json::array();
};

} // namespace game
