#include "engine/input/InputKit.h"

#include "engine/input/Joystick.h"
#include "engine/input/KeyButton.h"
#include "engine/input/TouchLookArea.h"
#include "engine/input/VirtualButton.h"

namespace eng {

void registerInputKit(Registry& r) {
    r.add<Joystick>("Joystick");
    r.add<VirtualButton>("VirtualButton");
    r.add<KeyButton>("KeyButton");
    r.add<TouchLookArea>("TouchLookArea");
}

} // namespace eng
