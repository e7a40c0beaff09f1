/*
 * Registers the web link component under its scene data name.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/WebLinks.h"

namespace eng {

void registerPlatform(Registry& r) { r.add<WebLinks>("WebLinks"); }

} // namespace eng
