#pragma once
// Zooms a camera between a wide view (60 degrees) and a close one (45) with a pair of
// buttons. A button stays locked once pressed until the opposite zoom has finished, so
// the two can never fight.
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"

namespace game {

class ZoomInOut : public eng::Component {
public:
    static constexpr float kCloseFieldOfView = 45;
    static constexpr float kWideFieldOfView = 60;

    eng::Handle<eng::Camera> ContentZoom;
    float CurrentZoom = kWideFieldOfView; // degrees; the camera's own once started
    bool ZoomIn = false;
    bool ZoomOut = false;
    eng::Handle<eng::Button> ZoomInBtn;
    eng::Handle<eng::Button> ZoomOutBtn;
    float speed = 30; // degrees per second

    void zoomIn();
    void zoomOut();

    void start() override;
    void update() override;

    static void reflect(eng::Reflect<ZoomInOut>& r) {
        r.field("ContentZoom", &ZoomInOut::ContentZoom)
            .field("ZoomIn", &ZoomInOut::ZoomIn)
            .field("ZoomOut", &ZoomInOut::ZoomOut)
            .field("ZoomInBtn", &ZoomInOut::ZoomInBtn)
            .field("ZoomOutBtn", &ZoomInOut::ZoomOutBtn)
            .field("speed", &ZoomInOut::speed)
            .op("zoomIn", &ZoomInOut::zoomIn)
            .op("zoomOut", &ZoomInOut::zoomOut);
    }

private:
    void showZoom();
};

} // namespace game
