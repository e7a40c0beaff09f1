#pragma once
// Touching the shelter's chores the way a player does: a chore's screen items keep
// their centre in screen pixels in the dump (those over the world follow a fixed chore
// camera), so a run that only opens a chore tells where to put the finger, and a drag
// is a finger put down on a tool, moved over its targets and held on each.
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "RunGame.h"

namespace e2e {

struct Screen {
    std::map<std::string, std::pair<double, double>> at;
    // Reads where each of `items` is; false when one is not in the dump.
    bool read(const nlohmann::json& dump, const std::vector<std::string>& items) {
        for (const std::string& item : items) {
            const nlohmann::json* o = findObject(dump, item);
            if (!o) return false;
            at[item] = {(*o)["position"][0].get<double>(), (*o)["position"][1].get<double>()};
        }
        return true;
    }
    double x(const std::string& p) const { return at.at(p).first; }
    double y(const std::string& p) const { return at.at(p).second; }
};

// A finger on `tool`, moved over each of `onto` in turn and held there `hold` seconds,
// then lifted; from `t`, returns when it is lifted and settled.
inline double rub(std::ostream& s, const Screen& screen, const std::string& tool, const std::vector<std::string>& onto,
                  double t, double hold) {
    s << t << " down " << tool << "\n";
    double x = screen.x(tool), y = screen.y(tool);
    t += 0.1;
    for (const std::string& target : onto) {
        s << t << " move " << tool << " " << screen.x(target) - x << " " << screen.y(target) - y << " 0.2\n";
        x = screen.x(target);
        y = screen.y(target);
        t += 0.2 + hold;
    }
    s << t << " up " << tool << "\n";
    return t + 0.3;
}

} // namespace e2e
