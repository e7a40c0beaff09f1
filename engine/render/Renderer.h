#pragma once
// Draws the world and the UI with OpenGL ES 3.0 / OpenGL 3.3 (one shader set for
// both). Each frame goes to an offscreen target of the drawable's size, which is then
// copied to the screen, so the last frame can always be read back (screenshots,
// tests). The order: every enabled camera by depth (its clear, the sky, the sun's
// shadow map, opaque meshes in instanced batches, then transparent meshes, sprites,
// lines and particles from far to near), then the UI canvases on top.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/GraphicsContext.h"

namespace eng {

class Camera;
struct UiDrawItem;

class Renderer {
public:
    struct Stats {
        int cameras = 0;
        int batches = 0;   // instanced mesh draws
        int instances = 0; // meshes drawn
        int culled = 0;
        int dynamicDraws = 0; // sprites, lines, particle systems, UI runs
        double buildMs = 0;   // CPU time of culling, sorting and batching
    };

    // Compiles the shaders and makes the targets. nullptr, with the reason, when the
    // context cannot do what the renderer needs.
    static std::unique_ptr<Renderer> create(GraphicsContext& context, std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame into the offscreen target; present() shows it.
    void draw();
    void present();
    int64_t framesDrawn() const { return frames_; }
    const Stats& stats() const { return stats_; }
    std::string describeContext() const;

    // The last frame drawn, RGBA, top row first. False when nothing was drawn yet.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    bool writeScreenshot(const std::string& path, std::string& error) const;

private:
    struct GpuMesh;
    struct GpuTexture;
    struct Program;
    struct DynVertex {
        Vec3 position;
        Vec2 uv;
        Vec4 color;
    };
    // A run of dynamic triangles with one texture and one look.
    struct DynDraw {
        uint32_t first = 0, count = 0;
        uint32_t texture = 0; // GL name; 0: white
        int mode = 0;
        float distance = 0;
        bool scissor = false;
        int sx = 0, sy = 0, sw = 0, sh = 0;
    };

    explicit Renderer(GraphicsContext& context);
    bool init(std::string& error);
    bool ensureTarget(int w, int h);
    void drawCamera(Camera& cam, int w, int h);
    void drawSky(const glm::mat4& viewProj, const Vec3& eye);
    void drawShadowMap(const glm::mat4& lightViewProj);
    void drawMeshBatches(const FramePlan& plan, const std::vector<MeshBatch>& batches, size_t from, size_t to,
                         bool shadow);
    void uploadInstances(const FramePlan& plan);
    void collectWorldDynamics(const Camera& cam, const Vec3& eye);
    void drawDynamics(const std::vector<DynDraw>& draws, size_t from, size_t to, const glm::mat4& viewProj,
                      bool depthTest);
    void uploadDynamics();
    void drawUi(int w, int h);
    void addUiItem(const UiDrawItem& item);
    void addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Vec2 uv0, Vec2 uv1, const Vec4& color);
    void beginDyn(uint32_t texture, int mode, float distance);
    GpuMesh* gpuMesh(const MeshRef& mesh);
    uint32_t gpuTexture(const TextureRef& tex);
    uint32_t atlasTexture();
    void sweepCaches();

    GraphicsContext& ctx_;
    bool gles_ = true;
    std::unique_ptr<Program> meshProgram_, shadowProgram_, skyProgram_, dynProgram_;
    uint32_t instanceBuffer_ = 0, dynBuffer_ = 0, emptyVao_ = 0, dynVao_ = 0;
    uint32_t target_ = 0, targetColor_ = 0, targetDepth_ = 0;
    int targetW_ = 0, targetH_ = 0;
    uint32_t shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 2048;
    uint32_t whiteTex_ = 0, atlasTex_ = 0;
    std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<uint64_t, std::unique_ptr<GpuTexture>> textures_;
    GlyphAtlas atlas_{1024};
    FramePlan plan_, shadowPlan_;
    std::vector<DynVertex> dynVerts_;
    std::vector<DynDraw> dynDraws_;
    Stats stats_;
    int64_t frames_ = 0;
    bool shadowsOn_ = false;
    glm::mat4 lightViewProj_{1.0f};
    Vec3 lightDir_{0, -1, 0};
    Vec3 lightColor_{1, 1, 1};
    float shadowStrength_ = 0;
};

} // namespace eng
