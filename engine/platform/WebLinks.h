#pragma once
// The web addresses a screen may open, as scene data lists them; Open(i) opens entry
// i. The addresses count as configured while the component exists (see WebAddress).
//
//   { "type": "WebLinks", "addresses": [ "https://example.org/privacypolicy" ] }
#include <vector>

#include "engine/core/Registry.h"
#include "engine/platform/Application.h"

namespace eng {

class WebLinks : public Component {
public:
    std::vector<WebAddress> addresses;

    // False (with a log line) for an index that is not in the list.
    bool open(int index);
    void Open(int index) { open(index); }

    static void reflect(Reflect<WebLinks>& r) {
        r.field("addresses", &WebLinks::addresses).op<int>("Open", &WebLinks::Open);
    }
};

} // namespace eng
