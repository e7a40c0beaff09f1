/*
 * Checks the index against the list and leaves the decision on the address itself to
 * Application::openUrl.
 */
#include "engine/platform/WebLinks.h"

#include "engine/core/Log.h"

namespace eng {

bool WebLinks::open(int index) {
    if (index < 0 || index >= static_cast<int>(addresses.size())) {
        Log::error("browser: " + object().path() + " has no address " + std::to_string(index));
        return false;
    }
    return Application::openUrl(addresses[static_cast<size_t>(index)]);
}

} // namespace eng
