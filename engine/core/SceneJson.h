#pragma once
// Reading scene files. Large scenes are read in parallel: the elements of the
// top-level "objects" list are independent, so each worker parses its share and the
// results are put back in file order. Anything unusual falls back to one plain parse,
// so the result (and any error) is exactly what a plain parse gives.
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// A discarded value (is_discarded()) means malformed JSON.
nlohmann::json parseSceneJson(std::string_view text);

} // namespace eng
