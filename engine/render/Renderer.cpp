/*
 * Draws a frame into an offscreen target with OpenGL, the cameras one after another and then the
 * UI on top; present copies the result to the window. For a camera it plans the mesh batches,
 * draws the sun's depth map, then the opaque meshes, then see-through meshes and CPU-built
 * triangles sorted together by distance. The instance buffer and the dynamic vertex lists are
 * shared by these passes and refilled between them, so each upload must be drawn before the next
 * one. Meshes and textures get GPU copies on first use, which are dropped some time after their
 * source dies.
 */
#include "engine/render/Renderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/FileWrite.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ButtonShine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// Modes of the dynamic shader.
constexpr int kModeTexture = 0; // colour x texture
// These numbers must match the uMode comparisons in kDynFs; a value outside 1 to 4 falls into the
// plain texture branch there.
constexpr int kModeCoverage = 1; // text: alpha from the red channel
constexpr int kModeSoft = 2;     // a soft round particle
constexpr int kModeCoin = 3;     // a disc with a darker rim
constexpr int kModeBand = 4;     // a band fading to both sides (button shine)

// The #version line must come first in a shader, so the bodies below carry none and init picks one
// of these two headers for them. GLSL ES gives fragment floats and shadow samplers no default
// precision, hence the precision lines.
const char* const kHeaderEs = "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                              "precision highp sampler2DShadow;\n";
const char* const kHeaderCore = "#version 330 core\n";

// Locations 0 to 2 are read per vertex, 3 to 8 per instance; gpuMesh and drawMeshBatches use the
// same numbers, so a change here must be made there too. iUv holds the offset in xy and the scale
// in zw: with (0.5, 0, 0.5, 1) a u of 0.4 becomes 0.7.
const char* const kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUv;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    // Without shear, the inverse transpose is the rotation with each axis divided by
    // its squared scale.
    mat3 r = mat3(m);
    vec3 s2 = vec3(dot(r[0], r[0]), dot(r[1], r[1]), dot(r[2], r[2]));
    vNormal = r * (aNormal / max(s2, vec3(1e-12)));
    vUv = aUv * iUv.zw + iUv.xy;
    vColor = iColor;
    vShadow = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

const char* const kMeshFs = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform sampler2D uTex;
uniform sampler2DShadow uShadow;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform int uLit;
uniform int uShadows;
layout(location = 0) out vec4 fragColor;
float shadowAt(vec3 p) {
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float s = 0.0;
    float d = uShadowTexel;
    s += texture(uShadow, vec3(p.xy + vec2(-d, -d), p.z));
    s += texture(uShadow, vec3(p.xy + vec2( d, -d), p.z));
    s += texture(uShadow, vec3(p.xy + vec2(-d,  d), p.z));
    s += texture(uShadow, vec3(p.xy + vec2( d,  d), p.z));
    return s * 0.25;
}
void main() {
    vec4 base = vColor * texture(uTex, vUv);
    if (uLit == 0) { fragColor = base; return; }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, -uLightDir), 0.0);
    float lit = 1.0;
    if (uShadows == 1 && ndl > 0.0) {
        vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
        p.z -= 0.0015 + 0.003 * (1.0 - ndl);
        lit = mix(1.0, shadowAt(p), uShadowStrength);
    }
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    fragColor = vec4(base.rgb * (ambient + uLightColor * ndl * lit), base.a);
}
)";

// The depth pass reads only the position and the instance matrix, at the same locations as
// kMeshVs, so one vertex array serves both passes.
const char* const kShadowVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0); }
)";

// Nothing is written here: the shadow framebuffer has no colour buffer, and the depth comes from
// the rasteriser.
const char* const kShadowFs = R"(
void main() {}
)";

// One triangle with corners (-1, -1), (3, -1) and (-1, 3) covers the whole view. The corners come
// from gl_VertexID, so no vertex buffer is needed.
const char* const kSkyVs = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel on the far plane and takes the direction to it from the eye. Exponents
// below 1 make the colour leave the horizon quickly: at dir.y 0.1 the sky share is already about
// 0.25, and at -0.1 the ground share is about 0.45.
const char* const kSkyFs = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uGround;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uSky, pow(dir.y, 0.6)) : mix(uHorizon, uGround, pow(-dir.y, 0.35));
    fragColor = vec4(c, 1.0);
}
)";

// Positions arrive already in world or UI coordinates, so the view projection is the only
// transform.
const char* const kDynVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The shapes are computed from the uv: in a quad the centre is at distance 0 and the middle of an
// edge at 1. A soft particle is full up to 0.35 and gone at 1, a coin darkens beyond 0.72, and a
// band has half its strength at u 0.25. Fragments below 0.004 alpha, about one step of an 8-bit
// channel, are dropped.
const char* const kDynFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uMode;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c;
    if (uMode == 1) {
        c = vec4(vColor.rgb, vColor.a * texture(uTex, vUv).r);
    } else if (uMode == 2) {
        float d = length(vUv * 2.0 - 1.0);
        c = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.35, 1.0, d)));
    } else if (uMode == 3) {
        float d = length(vUv * 2.0 - 1.0);
        float shade = d > 0.72 ? 0.72 : 1.0;
        c = vec4(vColor.rgb * shade, vColor.a * (1.0 - smoothstep(0.9, 1.0, d)));
    } else if (uMode == 4) {
        c = vec4(vColor.rgb, vColor.a * (1.0 - abs(vUv.x * 2.0 - 1.0)));
    } else {
        c = vColor * texture(uTex, vUv);
    }
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

// A steady clock, because two readings are subtracted and a change of the wall clock must not show
// up in the difference.
double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// A linked shader program with its uniform locations. The destructor calls GL, so the context must
// still be usable when the owner lets it go.
struct Renderer::Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;
    // Asks GL once per name and keeps the answer, including -1 for a uniform the linked program
    // does not have; GL silently ignores writes to location -1.
    GLint loc(const char* name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        GLint l = gl::GetUniformLocation(id, name);
        locations.emplace(name, l);
        return l;
    }
    ~Program() {
        if (id) gl::DeleteProgram(id);
    }
};

// The GPU copy of one mesh. It watches the source through a weak pointer, so the cache does not
// keep a mesh alive; sweepCaches removes the copy once the source has expired.
struct Renderer::GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    ~GpuMesh() {
        if (vao) gl::DeleteVertexArrays(1, &vao);
        if (vbo) gl::DeleteBuffers(1, &vbo);
        if (ibo) gl::DeleteBuffers(1, &ibo);
    }
};

// Works like GpuMesh: owns the GL texture but only watches the CPU one.
struct Renderer::GpuTexture {
    std::weak_ptr<const Texture> source;
    GLuint id = 0;
    ~GpuTexture() {
        if (id) gl::DeleteTextures(1, &id);
    }
};

namespace {

// Returns a shader the caller must delete, or 0 with the compiler's log in error. GL joins the
// header and the body; the null lengths mean both strings are zero-terminated.
GLuint compile(GLenum type, const char* header, const char* body, std::string& error) {
    GLuint s = gl::CreateShader(type);
    const char* parts[2] = {header, body};
    gl::ShaderSource(s, 2, parts, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("a shader does not compile: ") + log;
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

// Returns a program the caller owns, or 0 with error set when a stage or the link fails; a failure
// leaves no GL object behind.
GLuint link(const char* header, const char* vs, const char* fs, std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, header, vs, error);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, header, fs, error);
    if (!f) {
        gl::DeleteShader(v);
        return 0;
    }
    GLuint p = gl::CreateProgram();
    gl::AttachShader(p, v);
    gl::AttachShader(p, f);
    gl::LinkProgram(p);
    // Deleting an attached shader only marks it, and GL frees it together with the program, so the
    // shaders can be let go before the link result is known.
    gl::DeleteShader(v);
    gl::DeleteShader(f);
    GLint ok = 0;
    gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("a shader program does not link: ") + log;
        gl::DeleteProgram(p);
        return 0;
    }
    return p;
}

// glm stores matrices column by column as GL expects, so nothing is transposed. Both setters write
// to the program in use, so UseProgram must come first.
void setMat4(GLint loc, const glm::mat4& m) { gl::UniformMatrix4fv(loc, 1, GL_FALSE, &m[0][0]); }
void setVec3(GLint loc, const Vec3& v) { gl::Uniform3f(loc, v.x, v.y, v.z); }

} // namespace

// A renderer that failed to start is not handed out: it is destroyed here, and error says why.
std::unique_ptr<Renderer> Renderer::create(GraphicsContext& context, std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer(context));
    if (!r->init(error)) return nullptr;
    return r;
}

Renderer::Renderer(GraphicsContext& context) : ctx_(context), gles_(context.isGles()) {}

Renderer::~Renderer() {
    if (!gl::DeleteBuffers) return; // GL never came up: nothing was made
    meshes_.clear();
    textures_.clear();
    meshProgram_.reset();
    shadowProgram_.reset();
    skyProgram_.reset();
    dynProgram_.reset();
    // GL ignores a zero name in these delete calls, so objects that init never reached need no
    // test of their own.
    GLuint buffers[2] = {instanceBuffer_, dynBuffer_};
    gl::DeleteBuffers(2, buffers);
    GLuint vaos[2] = {emptyVao_, dynVao_};
    gl::DeleteVertexArrays(2, vaos);
    GLuint texs[4] = {targetColor_, shadowTex_, whiteTex_, atlasTex_};
    gl::DeleteTextures(4, texs);
    if (targetDepth_) gl::DeleteRenderbuffers(1, &targetDepth_);
    GLuint fbos[2] = {target_, shadowFbo_};
    gl::DeleteFramebuffers(2, fbos);
}

bool Renderer::init(std::string& error) {
    const char* missing = nullptr;
    GraphicsContext* c = &ctx_;
    // The context reaches the lambda through a static, because only a lambda without captures
    // converts to a plain function pointer.
    static GraphicsContext* s_loading = nullptr;
    s_loading = c;
    if (!gl::load([](const char* n) { return s_loading->procAddress(n); }, &missing)) {
        error = std::string("the GL context lacks ") + (missing ? missing : "an entry point");
        return false;
    }
    const char* header = gles_ ? kHeaderEs : kHeaderCore;
    // Each row ties a program member to its two sources. slot is a reference, so storing into it
    // in the loop fills the member itself.
    struct {
        std::unique_ptr<Program>& slot;
        const char* vs;
        const char* fs;
    } programs[] = {{meshProgram_, kMeshVs, kMeshFs},
                    {shadowProgram_, kShadowVs, kShadowFs},
                    {skyProgram_, kSkyVs, kSkyFs},
                    {dynProgram_, kDynVs, kDynFs}};
    for (auto& p : programs) {
        GLuint id = link(header, p.vs, p.fs, error);
        if (!id) return false;
        p.slot = std::make_unique<Program>();
        p.slot->id = id;
    }

    gl::GenBuffers(1, &instanceBuffer_);
    gl::GenBuffers(1, &dynBuffer_);
    gl::GenVertexArrays(1, &emptyVao_);
    gl::GenVertexArrays(1, &dynVao_);
    // The vertex array remembers this layout and the buffer behind it. uploadDynamics later
    // replaces the contents of dynBuffer_ but not its name, so the layout is set only once.
    gl::BindVertexArray(dynVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, dynBuffer_);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynVertex), reinterpret_cast<void*>(0));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DynVertex),
                            reinterpret_cast<void*>(offsetof(DynVertex, uv)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(DynVertex),
                            reinterpret_cast<void*>(offsetof(DynVertex, color)));
    gl::BindVertexArray(0);

    // A white texel stands in for "no texture".
    gl::GenTextures(1, &whiteTex_);
    gl::BindTexture(GL_TEXTURE_2D, whiteTex_);
    const uint8_t white[4] = {255, 255, 255, 255};
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with a single level the texture would count as
    // incomplete and sample black.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // The sun's shadow map.
    gl::GenTextures(1, &shadowTex_);
    gl::BindTexture(GL_TEXTURE_2D, shadowTex_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                   GL_UNSIGNED_INT, nullptr);
    // With the compare mode below, linear filtering blends the results of neighbouring
    // comparisons, not the depths themselves. LEQUAL gives 1, lit, when the point is no farther
    // from the sun than the stored depth.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::GenFramebuffers(1, &shadowFbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // The framebuffer has depth only, so it must name no colour buffer to draw or read; some
    // desktop drivers otherwise report it as incomplete.
    GLenum none = GL_NONE;
    gl::DrawBuffers(1, &none);
    gl::ReadBuffer(GL_NONE);
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map target is not complete";
        return false;
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);

    // The target is made now so that a size or format the driver refuses fails the start-up and
    // not the first frame.
    Vec2 size = ctx_.drawableSize();
    if (!ensureTarget(static_cast<int>(size.x), static_cast<int>(size.y))) {
        error = "the frame target is not complete";
        return false;
    }
    return true;
}

// Needs a context whose entry points are loaded; a string GL does not provide becomes a question
// mark.
std::string Renderer::describeContext() const {
    auto str = [](GLenum e) {
        const GLubyte* s = gl::GetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_VERSION) + " on " + str(GL_RENDERER);
}

// Makes the frame target on the first call; afterwards it gives the two attachments new storage
// only when the size changes. Sizes are held within 1 to 16384, so a window of 0 by 0 still has a
// target. A change of size loses the old picture and leaves target_ and its colour texture bound.
bool Renderer::ensureTarget(int w, int h) {
    w = std::clamp(w, 1, 16384);
    h = std::clamp(h, 1, 16384);
    if (target_ && w == targetW_ && h == targetH_) return true;
    if (!target_) {
        gl::GenFramebuffers(1, &target_);
        gl::GenTextures(1, &targetColor_);
        gl::GenRenderbuffers(1, &targetDepth_);
    }
    gl::BindTexture(GL_TEXTURE_2D, targetColor_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl::BindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    gl::BindFramebuffer(GL_FRAMEBUFFER, target_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetColor_, 0);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
    bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    targetW_ = w;
    targetH_ = h;
    return ok;
}

// ---- GPU copies of meshes and textures ----

Renderer::GpuMesh* Renderer::gpuMesh(const MeshRef& mesh) {
    // Cached by id alone: once a mesh is uploaded, later changes to its vertices are not sent. The
    // returned pointer belongs to meshes_ and is good until sweepCaches drops the entry.
    auto it = meshes_.find(mesh->id());
    if (it != meshes_.end()) return it->second.get();
    auto g = std::make_unique<GpuMesh>();
    g->source = mesh;
    gl::GenVertexArrays(1, &g->vao);
    gl::GenBuffers(1, &g->vbo);
    gl::GenBuffers(1, &g->ibo);
    gl::BindVertexArray(g->vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, g->vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                   mesh->vertices.data(), GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // These attributes move on once per instance. Their pointers are left to drawMeshBatches,
    // because the offset into the instance buffer differs from batch to batch.
    for (GLuint a = 3; a <= 8; ++a) {
        gl::EnableVertexAttribArray(a);
        gl::VertexAttribDivisor(a, 1);
    }
    // The element buffer binding is stored in the vertex array, so it must be made while the array
    // is bound, and the array is unbound before another index buffer can replace it.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                   mesh->indices.data(), GL_STATIC_DRAW);
    gl::BindVertexArray(0);
    GpuMesh* raw = g.get();
    meshes_[mesh->id()] = std::move(g);
    return raw;
}

// A missing texture, or one with fewer bytes than its size needs, draws as the white texel, so the
// vertex or instance colour still shows. The product is taken in size_t because int is too small
// for large pictures: 30000 by 30000 needs 3,600,000,000 bytes.
uint32_t Renderer::gpuTexture(const TextureRef& tex) {
    if (!tex || tex->width <= 0 || tex->height <= 0 ||
        tex->pixels.size() < static_cast<size_t>(tex->width) * static_cast<size_t>(tex->height) * 4)
        return whiteTex_;
    auto it = textures_.find(tex->id());
    if (it != textures_.end()) return it->second->id;
    auto g = std::make_unique<GpuTexture>();
    g->source = tex;
    gl::GenTextures(1, &g->id);
    gl::BindTexture(GL_TEXTURE_2D, g->id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width, tex->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   tex->pixels.data());
    // The upload fills only level 0, and the minifying filter set next reads the smaller levels,
    // so they must be generated.
    gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLint wrap = tex->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    uint32_t id = g->id;
    textures_[tex->id()] = std::move(g);
    return id;
}

// Returns the glyph atlas as a one-channel texture, made on the first call and uploaded again as a
// whole when the atlas is dirty. Glyphs added after this call reach the GPU only at the next one,
// so it must follow the frame's last text.
uint32_t Renderer::atlasTexture() {
    if (!atlasTex_) {
        gl::GenTextures(1, &atlasTex_);
        gl::BindTexture(GL_TEXTURE_2D, atlasTex_);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (atlas_.dirty()) {
        gl::BindTexture(GL_TEXTURE_2D, atlasTex_);
        // Rows are packed at one byte per pixel; with the default alignment of 4, GL would expect
        // 2 bytes of padding after a row of 510.
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_.size(), atlas_.size(), 0, GL_RED, GL_UNSIGNED_BYTE,
                       atlas_.pixels().data());
        atlas_.clean();
    }
    return atlasTex_;
}

// Erasing an entry runs its destructor, which deletes the GL objects, so no pointer from gpuMesh
// may be kept across this call.
void Renderer::sweepCaches() {
    for (auto it = meshes_.begin(); it != meshes_.end();)
        it = it->second->source.expired() ? meshes_.erase(it) : std::next(it);
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second->source.expired() ? textures_.erase(it) : std::next(it);
}

// ---- the frame ----

void Renderer::draw() {
    const Vec2 size = ctx_.drawableSize();
    const int w = std::max(1, static_cast<int>(size.x)), h = std::max(1, static_cast<int>(size.y));
    ensureTarget(w, h);
    stats_ = Stats{};
    gl::BindFramebuffer(GL_FRAMEBUFFER, target_);
    // The target's own size is used from here on, since ensureTarget may have clamped w and h.
    gl::Viewport(0, 0, targetW_, targetH_);
    // Clears obey the scissor and the write masks, so these are reset first; a depth mask left off
    // would keep the last frame's depth.
    gl::Disable(GL_SCISSOR_TEST);
    gl::DepthMask(GL_TRUE);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The cameras share one target and draw in list order; a later one's clear flags decide what
    // it keeps of the earlier picture.
    for (Camera* cam : Camera::allCameras()) {
        drawCamera(*cam, targetW_, targetH_);
        ++stats_.cameras;
    }
    drawUi(targetW_, targetH_);

    // 600 frames are about ten seconds at 60 a second, so a dead mesh's buffers may stay that
    // long. The sweep comes after the drawing, when no batch of this frame needs its copy any
    // more.
    if (++frames_ % 600 == 0) sweepCaches();
}

// The window may have changed size since draw; the blit then scales the finished frame to the new
// size.
void Renderer::present() {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, target_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const Vec2 size = ctx_.drawableSize();
    gl::BlitFramebuffer(0, 0, targetW_, targetH_, 0, 0, static_cast<GLint>(size.x), static_cast<GLint>(size.y),
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    ctx_.present();
}

// Draws one camera's view in a fixed order: clear, plans, shadow map, opaque meshes, see-through
// pieces. The shadow map must come before uploadInstances(plan_), because both plans go through
// the same instance buffer and the later upload replaces the earlier.
void Renderer::drawCamera(Camera& cam, int w, int h) {
    const glm::mat4 view = cam.worldToCameraMatrix();
    const glm::mat4 proj = cam.projectionMatrix();
    const glm::mat4 viewProj = proj * view;
    const Vec3 eye = cam.object().position();
    const SkyLook sky = RenderSettings::current();

    gl::BindFramebuffer(GL_FRAMEBUFFER, target_);
    gl::Viewport(0, 0, w, h);
    gl::DepthMask(GL_TRUE);
    switch (cam.clearFlags) {
    case Camera::ClearFlags::Skybox:
        // The sky covers the whole view, so the colour needs no clear.
        gl::Clear(GL_DEPTH_BUFFER_BIT);
        drawSky(viewProj, eye);
        break;
    case Camera::ClearFlags::SolidColor:
        gl::ClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case Camera::ClearFlags::Depth: gl::Clear(GL_DEPTH_BUFFER_BIT); break;
    case Camera::ClearFlags::Nothing: break;
    }

    // The sun: the first light, or a default one from high behind the right shoulder.
    const Light* sun = Light::sun();
    lightDir_ = sun ? sun->object().forward() : glm::normalize(Vec3(-0.35f, -0.85f, 0.4f));
    // Normalising a zero vector would give NaN, so it becomes straight down first.
    if (glm::length(lightDir_) < 1e-6f) lightDir_ = Vec3(0, -1, 0);
    lightDir_ = glm::normalize(lightDir_);
    lightColor_ = sun ? Vec3(sun->color) * sun->intensity : Vec3(1.0f, 0.96f, 0.9f);
    shadowStrength_ = sun ? std::clamp(sun->shadowStrength, 0.0f, 1.0f) : 0.7f;
    // shadowsOn_ decides three things that must agree: whether a shadow plan is built, whether the
    // map is drawn, and whether uShadows lets the shader use it.
    shadowsOn_ = (!sun || sun->shadows != Light::Shadows::None) && shadowStrength_ > 0;

    const double t0 = nowMs();
    ViewInfo vi;
    vi.viewProjection = viewProj;
    vi.eye = eye;
    vi.cullingMask = cam.cullingMask;
    buildFrame(MeshRenderer::all(), vi, plan_);
    if (shadowsOn_) {
        // A box around the part of the view near the camera, seen from the sun.
        const float range = std::max(sky.shadowDistance, 1.0f);
        // With a range of 50 the centre lies 20 ahead and the radius is 30, so the box covers the
        // view line from about 10 behind the camera to 50 ahead. Things behind the camera can
        // still cast into the picture.
        const Vec3 centre = eye + cam.object().forward() * (range * 0.4f);
        const float radius = range * 0.6f;
        // An up vector parallel to the light fixes no rotation, so a sun within about 8 degrees of
        // vertical uses the z axis instead.
        Vec3 up = std::fabs(lightDir_.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        Quat rot = lookRotation(lightDir_, up);
        glm::mat4 lightWorld = glm::translate(glm::mat4(1.0f), centre - lightDir_ * (radius * 2)) * glm::mat4_cast(rot);
        glm::mat4 lightView = glm::inverse(lightWorld);
        // Snap to whole shadow texels so the edges hold still while the camera moves.
        glm::vec4 origin = lightView * glm::vec4(0, 0, 0, 1);
        // The box is 2 * radius wide: a radius of 30 on a map of 2048 texels would make a texel
        // about 0.029 units. Taking off the world origin's remainder by that step keeps fixed
        // points at the same place within a texel, as long as the sun does not turn and the radius
        // stays the same.
        const float texel = 2 * radius / static_cast<float>(shadowSize_);
        Vec2 snap(std::fmod(origin.x, texel), std::fmod(origin.y, texel));
        lightView = glm::translate(glm::mat4(1.0f), Vec3(-snap, 0)) * lightView;
        // The sun's eye stands 2 * radius before the centre and the depth ends at 4 * radius, so
        // casters are caught nearly 2 * radius to either side of the centre.
        lightViewProj_ = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, radius * 4) * lightView;
        ViewInfo sv;
        sv.viewProjection = lightViewProj_;
        sv.eye = centre - lightDir_ * (radius * 2);
        sv.cullingMask = cam.cullingMask;
        sv.shadowPass = true;
        buildFrame(MeshRenderer::all(), sv, shadowPlan_);
    }
    // Times add up over the frame's cameras. The culled count leaves out what the shadow view
    // dropped.
    stats_.buildMs += nowMs() - t0;
    stats_.culled += plan_.culled;

    if (shadowsOn_) {
        drawShadowMap(lightViewProj_);
        // drawShadowMap leaves its own framebuffer and viewport set, so the camera's are put back.
        gl::BindFramebuffer(GL_FRAMEBUFFER, target_);
        gl::Viewport(0, 0, w, h);
    }

    // Opaque meshes.
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    Program& mp = *meshProgram_;
    gl::UseProgram(mp.id);
    setMat4(mp.loc("uViewProj"), viewProj);
    setMat4(mp.loc("uLightViewProj"), lightViewProj_);
    setVec3(mp.loc("uLightDir"), lightDir_);
    setVec3(mp.loc("uLightColor"), lightColor_);
    setVec3(mp.loc("uAmbientSky"), Vec3(sky.ambientSkyColor));
    setVec3(mp.loc("uAmbientGround"), Vec3(sky.ambientGroundColor));
    gl::Uniform1f(mp.loc("uShadowStrength"), shadowStrength_);
    gl::Uniform1f(mp.loc("uShadowTexel"), 1.0f / static_cast<float>(shadowSize_));
    gl::Uniform1i(mp.loc("uTex"), 0);
    gl::Uniform1i(mp.loc("uShadow"), 1);
    // The shadow map sits on unit 1 for the whole pass. Unit 0 is made active again because the
    // batches bind their textures to whichever unit is active.
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, shadowTex_);
    gl::ActiveTexture(GL_TEXTURE0);
    // From here to the end of the camera the instance buffer holds plan_; the transparent batches
    // further down read it too.
    uploadInstances(plan_);
    drawMeshBatches(plan_, plan_.opaque, 0, plan_.opaque.size(), false);

    // Everything see-through, far to near: transparent meshes and the dynamic pieces.
    dynVerts_.clear();
    dynDraws_.clear();
    collectWorldDynamics(cam, eye);
    uploadDynamics();
    // Names one see-through piece: an index into plan_.transparent when mesh is true, otherwise
    // into dynDraws_.
    struct Late {
        float distance;
        bool mesh;
        size_t index;
    };
    std::vector<Late> late;
    for (size_t i = 0; i < plan_.transparent.size(); ++i) late.push_back({plan_.transparent[i].distance, true, i});
    for (size_t i = 0; i < dynDraws_.size(); ++i) late.push_back({dynDraws_[i].distance, false, i});
    // Farthest first, because blending needs whatever lies behind to be there already. The sort is
    // stable, so at equal distance meshes stay before dynamic pieces and each kind keeps its
    // order.
    std::stable_sort(late.begin(), late.end(), [](const Late& a, const Late& b) { return a.distance > b.distance; });
    gl::Enable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through pieces are tested against the opaque depth but write none, so one does not cut a
    // hole into another.
    gl::DepthMask(GL_FALSE);
    for (const Late& l : late) {
        if (l.mesh) {
            // Neighbours in the list may be of either kind, so each piece sets its own culling and
            // program. Dynamic pieces are not culled, since a sprite or line may be seen from
            // behind.
            gl::Enable(GL_CULL_FACE);
            gl::UseProgram(mp.id);
            drawMeshBatches(plan_, plan_.transparent, l.index, l.index + 1, false);
        } else {
            gl::Disable(GL_CULL_FACE);
            drawDynamics(dynDraws_, l.index, l.index + 1, viewProj, true);
        }
    }
    // Turned on again for the next clear, which obeys the depth mask.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
}

// Fills the view without testing or writing depth, so the cleared depth stays and whatever is
// drawn later covers the sky.
void Renderer::drawSky(const glm::mat4& viewProj, const Vec3& eye) {
    const SkyLook sky = RenderSettings::current();
    Program& p = *skyProgram_;
    gl::UseProgram(p.id);
    setMat4(p.loc("uInvViewProj"), glm::inverse(viewProj));
    setVec3(p.loc("uEye"), eye);
    setVec3(p.loc("uSky"), Vec3(sky.skyColor));
    setVec3(p.loc("uHorizon"), Vec3(sky.horizonColor));
    setVec3(p.loc("uGround"), Vec3(sky.groundColor));
    gl::Disable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    // The core profile refuses to draw with no vertex array bound, even when no attribute is read.
    gl::BindVertexArray(emptyVao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    gl::DepthMask(GL_TRUE);
}

// Draws the opaque batches of shadowPlan_ from the sun into the depth map. It leaves the shadow
// framebuffer bound and shadowPlan_ in the instance buffer; the caller must restore the one and
// upload over the other.
void Renderer::drawShadowMap(const glm::mat4& lightViewProj) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    gl::Viewport(0, 0, shadowSize_, shadowSize_);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Disable(GL_CULL_FACE); // thin pieces (planes, quads) cast from both sides
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the sun, more on slopes. It works together with
    // the bias in kMeshFs to keep lit surfaces from shadowing themselves.
    gl::PolygonOffset(1.5f, 3.0f);
    Program& p = *shadowProgram_;
    gl::UseProgram(p.id);
    setMat4(p.loc("uViewProj"), lightViewProj);
    uploadInstances(shadowPlan_);
    drawMeshBatches(shadowPlan_, shadowPlan_.opaque, 0, shadowPlan_.opaque.size(), true);
    gl::Disable(GL_POLYGON_OFFSET_FILL);
}

// Asking for new storage each time lets the driver keep the old contents for draws still under way
// instead of waiting for them. At least 16 bytes are requested, so the buffer is never empty.
void Renderer::uploadInstances(const FramePlan& plan) {
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(plan.instances.size() * sizeof(InstanceData));
    gl::BufferData(GL_ARRAY_BUFFER, std::max<GLsizeiptr>(bytes, 16), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) gl::BufferSubData(GL_ARRAY_BUFFER, 0, bytes, plan.instances.data());
}

// Draws the batches from "from" up to but not including "to". The caller must have put the
// matching program in use and uploaded this same plan, since the batches index into the instance
// buffer.
void Renderer::drawMeshBatches(const FramePlan& plan, const std::vector<MeshBatch>& batches, size_t from,
                               size_t to, bool shadow) {
    Program& mp = *meshProgram_;
    for (size_t i = from; i < to && i < batches.size(); ++i) {
        const MeshBatch& b = batches[i];
        // A batch that points outside the mesh's parts or the plan's instances is skipped; GL
        // would otherwise read past the buffers.
        if (!b.mesh || b.subMesh >= b.mesh->subMeshes.size() || b.instanceCount == 0) continue;
        if (static_cast<size_t>(b.firstInstance) + b.instanceCount > plan.instances.size()) continue;
        GpuMesh* g = gpuMesh(b.mesh);
        gl::BindVertexArray(g->vao);
        // gpuMesh binds the mesh's own vertex buffer when it makes a copy, so this must come after
        // it: the pointers below attach to whichever buffer is bound now.
        gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // The draw call counts instances from 0, so the batch's start is built into the pointers:
        // with firstInstance 10 they begin 10 * sizeof(InstanceData) bytes in.
        const size_t base = static_cast<size_t>(b.firstInstance) * sizeof(InstanceData);
        // A matrix fills four attributes, one column each, read from the start of InstanceData.
        for (GLuint c = 0; c < 4; ++c)
            gl::VertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                    reinterpret_cast<void*>(base + c * sizeof(glm::vec4)));
        gl::VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
        gl::VertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                reinterpret_cast<void*>(base + offsetof(InstanceData, uvTransform)));
        // The uniforms belong to the mesh program, which is not in use during the shadow pass.
        // That pass needs no texture, and no winding either, because culling is off.
        if (!shadow) {
            gl::Uniform1i(mp.loc("uLit"), b.lit ? 1 : 0);
            gl::Uniform1i(mp.loc("uShadows"), (shadowsOn_ && b.receiveShadows) ? 1 : 0);
            gl::BindTexture(GL_TEXTURE_2D, gpuTexture(b.texture));
            // Mirroring reverses the winding on screen. Without the swap, culling would remove the
            // outside of the mesh, and the shader, which flips normals by gl_FrontFacing, would
            // light it from the wrong side.
            gl::FrontFace(b.mirrored ? GL_CCW : GL_CW);
        }
        const SubMesh& sm = b.mesh->subMeshes[b.subMesh];
        gl::DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                                  reinterpret_cast<void*>(static_cast<size_t>(sm.firstIndex) * sizeof(uint32_t)),
                                  static_cast<GLsizei>(b.instanceCount));
        if (!shadow) {
            ++stats_.batches;
            stats_.instances += static_cast<int>(b.instanceCount);
        }
    }
    gl::BindVertexArray(0);
    gl::FrontFace(GL_CW);
}

// ---- sprites, lines, particles and the UI: triangles built on the CPU ----

void Renderer::beginDyn(uint32_t texture, int mode, float distance) {
    // Opens a new draw at the current end of dynVerts_. Vertices added until the next beginDyn
    // belong to it, so each draw is one unbroken run, and whoever adds vertices must raise its
    // count.
    DynDraw d;
    d.first = static_cast<uint32_t>(dynVerts_.size());
    d.texture = texture;
    d.mode = mode;
    d.distance = distance;
    dynDraws_.push_back(d);
}

void Renderer::addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Vec2 uv0, Vec2 uv1,
                       const Vec4& color) {
    // a: (uv0.x, uv0.y), b: (uv1.x, uv0.y), c: (uv1.x, uv1.y), d: (uv0.x, uv1.y)
    const DynVertex va{a, uv0, color}, vb{b, Vec2(uv1.x, uv0.y), color}, vc{c, uv1, color},
        vd{d, Vec2(uv0.x, uv1.y), color};
    // Two triangles, abc and acd, share the diagonal from a to c. The six vertices are counted on
    // the newest draw, so beginDyn must have come first.
    dynVerts_.insert(dynVerts_.end(), {va, vb, vc, va, vc, vd});
    if (!dynDraws_.empty()) dynDraws_.back().count += 6;
}

void Renderer::collectWorldDynamics(const Camera& cam, const Vec3& eye) {
    const Quat camRot = cam.object().rotation();
    const Vec3 right = camRot * kRight, up = camRot * kUp;
    const uint32_t mask = static_cast<uint32_t>(cam.cullingMask);
    // Layer n is shown when bit n of the mask is set, so layer 3 tests the value 8. A mask of -1
    // shows everything and skips the test.
    auto seen = [&](const SceneObject& o) { return cam.cullingMask == -1 || ((mask >> o.layer()) & 1u); };

    for (SpriteRenderer* s : SpriteRenderer::all()) {
        if (!s->sprite || !seen(s->object())) continue;
        const Vec2 hs = s->halfSize();
        const glm::mat4 m = s->object().localToWorld();
        auto at = [&](float x, float y) { return Vec3(m * glm::vec4(x, y, 0, 1)); };
        // A flip swaps the ends of the uv range and leaves the corners alone: with flipX, u runs
        // from 1 down to 0.
        Vec2 uv0(s->flipX ? 1.0f : 0.0f, s->flipY ? 1.0f : 0.0f), uv1(s->flipX ? 0.0f : 1.0f, s->flipY ? 0.0f : 1.0f);
        beginDyn(gpuTexture(s->sprite), kModeTexture, glm::length(s->object().position() - eye));
        addQuad(at(-hs.x, -hs.y), at(hs.x, -hs.y), at(hs.x, hs.y), at(-hs.x, hs.y), uv0, uv1, s->color);
    }

    std::vector<Vec3> corners;
    for (LineRenderer* l : LineRenderer::all()) {
        if (!seen(l->object()) || l->positions.size() < 2) continue;
        std::vector<Vec3> pts = l->worldPositions();
        corners.clear();
        lineBand(pts, l->loop, l->startWidth, l->endWidth, eye, corners);
        // A line sorts as one piece, by the distance to the average of its points.
        Vec3 mid(0);
        for (const Vec3& p : pts) mid += p;
        mid /= static_cast<float>(pts.size());
        beginDyn(whiteTex_, kModeTexture, glm::length(mid - eye));
        // corners holds two points for each step along the line, so 10 corners make 4 segments.
        // The colour advances by segment, not by length: of 4 segments, the second runs from 0.25
        // to 0.5 of the way, however long it is.
        const size_t segments = corners.size() / 2 - 1;
        for (size_t i = 0; i < segments; ++i) {
            float t0 = static_cast<float>(i) / static_cast<float>(segments);
            float t1 = static_cast<float>(i + 1) / static_cast<float>(segments);
            Vec4 c0 = l->startColor + (l->endColor - l->startColor) * t0;
            Vec4 c1 = l->startColor + (l->endColor - l->startColor) * t1;
            const Vec3 &a = corners[2 * i], &b = corners[2 * i + 1], &c = corners[2 * i + 3], &d = corners[2 * i + 2];
            dynVerts_.insert(dynVerts_.end(), {DynVertex{a, Vec2(0, 0), c0}, DynVertex{b, Vec2(1, 0), c0},
                                               DynVertex{c, Vec2(1, 1), c1}, DynVertex{a, Vec2(0, 0), c0},
                                               DynVertex{c, Vec2(1, 1), c1}, DynVertex{d, Vec2(0, 1), c1}});
            dynDraws_.back().count += 6;
        }
    }

    for (ParticleSystem* ps : ParticleSystem::all()) {
        if (ps->particles().empty() || !seen(ps->object())) continue;
        const ParticleLook& look = ps->look();
        int mode = look.shape == ParticleShape::Soft ? kModeSoft : look.shape == ParticleShape::Coin ? kModeCoin
                                                                                                    : kModeTexture;
        // One draw per system: its particles are not sorted among themselves, and the system's
        // position places them all among the other see-through pieces.
        beginDyn(whiteTex_, mode, glm::length(ps->object().position() - eye));
        for (const Particle& p : ps->particles()) {
            float half = 0.5f * p.currentSize(look.endSize);
            float a = glm::radians(p.rotation);
            // Built from the camera's own right and up, the quad faces the view, and the rotation
            // turns it within that plane.
            Vec3 r = (right * std::cos(a) + up * std::sin(a)) * half;
            Vec3 u = (up * std::cos(a) - right * std::sin(a)) * half;
            // The width follows the angle: full at 0 degrees, 0.5 * 0.8 + 0.2 = 0.6 at 60 and 0.2
            // at 90, so the coin never vanishes edge-on.
            if (look.shape == ParticleShape::Coin) r *= std::fabs(std::cos(a)) * 0.8f + 0.2f; // a coin turning
            addQuad(p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, Vec2(0),
                    Vec2(1), p.currentColor());
        }
    }
}

// Sends dynVerts_ as it stands now, so it belongs after the last added quad and before
// drawDynamics. The storage is renewed as in uploadInstances.
void Renderer::uploadDynamics() {
    gl::BindBuffer(GL_ARRAY_BUFFER, dynBuffer_);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(dynVerts_.size() * sizeof(DynVertex));
    gl::BufferData(GL_ARRAY_BUFFER, std::max<GLsizeiptr>(bytes, 16), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) gl::BufferSubData(GL_ARRAY_BUFFER, 0, bytes, dynVerts_.data());
}

// Draws entries whose vertices uploadDynamics has already sent. The world pass calls it for one
// entry at a time between meshes; the UI sends its whole list with the depth test off, so later
// items cover earlier ones.
void Renderer::drawDynamics(const std::vector<DynDraw>& draws, size_t from, size_t to, const glm::mat4& viewProj,
                            bool depthTest) {
    Program& p = *dynProgram_;
    gl::UseProgram(p.id);
    setMat4(p.loc("uViewProj"), viewProj);
    gl::Uniform1i(p.loc("uTex"), 0);
    if (depthTest)
        gl::Enable(GL_DEPTH_TEST);
    else
        gl::Disable(GL_DEPTH_TEST);
    gl::BindVertexArray(dynVao_);
    for (size_t i = from; i < to && i < draws.size(); ++i) {
        const DynDraw& d = draws[i];
        // A text whose glyphs were all skipped leaves such an entry.
        if (d.count == 0) continue;
        if (d.scissor) {
            gl::Enable(GL_SCISSOR_TEST);
            gl::Scissor(d.sx, d.sy, std::max(d.sw, 0), std::max(d.sh, 0));
        }
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, d.texture ? d.texture : whiteTex_);
        gl::Uniform1i(p.loc("uMode"), d.mode);
        gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
        // Switched off at once, since it would also cut the following entries and the blit in
        // present.
        if (d.scissor) gl::Disable(GL_SCISSOR_TEST);
        ++stats_.dynamicDraws;
    }
    gl::BindVertexArray(0);
}

// ---- the UI ----

namespace {

// Nine-slice: the corners keep their size, the edges stretch one way, the middle both.
void nineSlice(const Rect& r, const Vec4& borderPx, float scale, const Texture& t,
               std::vector<std::pair<Rect, Rect>>& out) {
    // The border is given as left, bottom, right, top in image pixels; scale turns it into pixels
    // of the rectangle.
    float l = borderPx.x * scale, b = borderPx.y * scale, rt = borderPx.z * scale, tp = borderPx.w * scale;
    const Vec2 size = r.size();
    // Borders never overlap: shrink them together when the rectangle is small.
    if (l + rt > size.x && l + rt > 0) {
        // A rectangle 20 wide with borders of 16 and 16 gives k = 20 / 32 = 0.625 and two borders
        // of 10, which leaves no width for the middle column.
        float k = size.x / (l + rt);
        l *= k;
        rt *= k;
    }
    if (b + tp > size.y && b + tp > 0) {
        float k = size.y / (b + tp);
        b *= k;
        tp *= k;
    }
    const float xs[4] = {r.min.x, r.min.x + l, r.max.x - rt, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + b, r.max.y - tp, r.max.y};
    const float tw = static_cast<float>(std::max(t.width, 1)), th = static_cast<float>(std::max(t.height, 1));
    // The uv cuts use the unscaled border, so a shrunken corner still shows the whole corner of
    // the picture. On an image 64 wide with borders of 16 they are 0, 0.25, 0.75 and 1.
    const float us[4] = {0, borderPx.x / tw, 1 - borderPx.z / tw, 1};
    const float vs[4] = {0, borderPx.y / th, 1 - borderPx.w / th, 1};
    for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi) {
            Rect q{Vec2(xs[xi], ys[yi]), Vec2(xs[xi + 1], ys[yi + 1])};
            if (q.empty()) continue;
            out.push_back({q, Rect{Vec2(us[xi], vs[yi]), Vec2(us[xi + 1], vs[yi + 1])}});
        }
}

std::vector<std::string>& missingLogged() {
    static std::vector<std::string> names;
    return names;
}

// UI items are built again for each frame, so a missing asset would otherwise fill the log. Whole
// messages are compared: the same picture missing on two objects with different paths is logged
// twice.
void logMissingOnce(const std::string& what) {
    auto& names = missingLogged();
    if (std::find(names.begin(), names.end(), what) != names.end()) return;
    names.push_back(what);
    Log::error(what);
}

} // namespace

// Turns one UI item into quads at the end of dynVerts_, under a draw of its own. An item with no
// source, an empty rectangle or a component that is not of the stated kind adds nothing.
void Renderer::addUiItem(const UiDrawItem& item) {
    const Component* src = item.source.get();
    if (!src || item.rect.empty()) return;
    const Rect& r = item.rect;
    auto flat = [](Vec2 p) { return Vec3(p, 0); };
    auto quad = [&](const Rect& q, const Rect& uv, const Vec4& c) {
        addQuad(flat(q.min), flat(Vec2(q.max.x, q.min.y)), flat(q.max), flat(Vec2(q.min.x, q.max.y)), uv.min, uv.max,
                c);
    };
    if (item.kind == UiDrawItem::Kind::Image) {
        const auto* img = dynamic_cast<const Image*>(src);
        if (!img) return;
        TextureRef tex;
        if (!img->sprite.empty()) {
            std::string error;
            // Searches the same two places, in the same order, as the sprite check in Render.cpp.
            // When both fail, the image is still drawn, as a plain rectangle in its colour.
            tex = loadTexture("sprites", img->sprite, error);
            if (!tex) tex = loadTexture("textures", img->sprite, error);
            if (!tex) logMissingOnce("ui: " + img->object().path() + ": " + error);
        }
        beginDyn(tex ? gpuTexture(tex) : whiteTex_, kModeTexture, 0);
        if (tex && img->imageType == Image::Type::Sliced) {
            std::vector<std::pair<Rect, Rect>> parts;
            Vec4 border = tex->border;
            // With no border set, a quarter of the shorter side is used: a 64 by 32 image gets 8
            // on all four sides.
            if (border == Vec4(0)) {
                float q = static_cast<float>(std::min(tex->width, tex->height)) / 4;
                border = Vec4(q);
            }
            nineSlice(r, border, std::fabs(img->object().lossyScale().x), *tex, parts);
            for (const auto& [q, uv] : parts) quad(q, uv, item.color);
        } else {
            quad(r, Rect{Vec2(0), Vec2(1)}, item.color);
        }
        return;
    }
    if (item.kind == UiDrawItem::Kind::Text) {
        const auto* txt = dynamic_cast<const Text*>(src);
        if (!txt || txt->text.empty()) return;
        std::string error;
        std::shared_ptr<Font> font = Font::named(txt->font, error);
        if (!font) {
            // Logged before the second lookup, which gets the same error string. The text is
            // dropped only when that lookup fails too.
            logMissingOnce("ui: " + txt->object().path() + ": " + error);
            font = Font::named("", error);
            if (!font) return;
        }
        const float scale = std::fabs(txt->object().lossyScale().y);
        // Glyphs are made at the size they take up on the UI's screen, in whole pixels from 1 to
        // 256: size 24 at scale 1.5 gives 36.
        const int px = std::clamp(static_cast<int>(std::lround(static_cast<float>(txt->fontSize) * scale)), 1, 256);
        const int align = static_cast<int>(txt->alignment);
        // One alignment number carries two choices of three: 5 splits into 5 % 3 = 2 and 5 / 3 =
        // 1.
        TextLayout layout = layoutText(*font, txt->text, static_cast<float>(px), r, align % 3, align / 3, true);
        beginDyn(0, kModeCoverage, 0);
        const float inv = 1.0f / static_cast<float>(atlas_.size());
        for (const PlacedGlyph& g : layout.glyphs) {
            const GlyphAtlas::Entry* e = atlas_.glyph(*font, g.c, px);
            if (!e) continue;
            // The pen is rounded so that glyph texels fall on whole UI pixels. y0 counts down from
            // the pen while the screen counts up: pen.y 100 with y0 -12 and height 14 gives a top
            // of 112 and a bottom of 98.
            const float left = std::round(g.pen.x) + static_cast<float>(e->x0);
            const float top = std::round(g.pen.y) - static_cast<float>(e->y0);
            Rect q{Vec2(left, top - static_cast<float>(e->h)), Vec2(left + static_cast<float>(e->w), top)};
            // Atlas rows run top-down: the glyph's top row is at e->y.
            Rect uv{Vec2(static_cast<float>(e->x) * inv, static_cast<float>(e->y + e->h) * inv),
                    Vec2(static_cast<float>(e->x + e->w) * inv, static_cast<float>(e->y) * inv)};
            quad(q, uv, item.color);
        }
        dynDraws_.back().texture = UINT32_MAX; // the atlas, bound once it is up to date
        return;
    }
    if (item.kind == UiDrawItem::Kind::Shine) {
        const auto* sh = dynamic_cast<const ButtonShine*>(src);
        if (!sh) return;
        const float band = sh->band();
        // A negative band means there is nothing to show at this moment.
        if (band < 0) return;
        const Vec2 size = r.size();
        const float bw = std::max(1.0f, sh->width * size.x);
        // Moves the band's centre from one band width left of the rectangle to one band width
        // right of it. With size.x 200 and bw 40, measured from the left edge, 0 gives -40, 0.5
        // gives 100 and 1 gives 240.
        const float cx = r.min.x - bw + band * (size.x + 2 * bw);
        // The bottom edge is shifted left and the top edge right by this much, so a button 40 high
        // leans the band by 14 each way.
        const float skew = 0.35f * size.y;
        beginDyn(whiteTex_, kModeBand, 0);
        // The reference stays good through addQuad below, which grows dynVerts_ but only raises
        // the count of the last draw.
        DynDraw& d = dynDraws_.back();
        // The slanted band reaches outside the button, so it is clipped to the button's box. The
        // box is in UI pixels until drawUi scales it.
        d.scissor = true;
        d.sx = static_cast<int>(std::floor(r.min.x));
        d.sy = static_cast<int>(std::floor(r.min.y));
        d.sw = static_cast<int>(std::ceil(size.x));
        d.sh = static_cast<int>(std::ceil(size.y));
        addQuad(Vec3(cx - bw * 0.5f - skew, r.min.y, 0), Vec3(cx + bw * 0.5f - skew, r.min.y, 0),
                Vec3(cx + bw * 0.5f + skew, r.max.y, 0), Vec3(cx - bw * 0.5f + skew, r.max.y, 0), Vec2(0), Vec2(1),
                item.color);
    }
}

// Lays the UI over the finished cameras. It clears and reuses the world pass's vertex and draw
// lists, so it must come after the last drawCamera.
void Renderer::drawUi(int w, int h) {
    UiSystem* ui = UiSystem::find();
    if (!ui) return;
    const std::vector<UiDrawItem> items = ui->drawList();
    if (items.empty()) return;
    dynVerts_.clear();
    dynDraws_.clear();
    for (const UiDrawItem& it : items) addUiItem(it);
    // Text runs point at the atlas, which is complete only now.
    const uint32_t atlas = atlasTexture();
    for (DynDraw& d : dynDraws_)
        if (d.texture == UINT32_MAX) d.texture = atlas;
    uploadDynamics();
    // The UI is laid out in the UI's screen pixels; stretch them over the target.
    const Vec2 screen = ui->screenSize();
    // A screen size of zero keeps the scale at 1 instead of dividing by zero.
    const float sx = screen.x > 0 ? static_cast<float>(w) / screen.x : 1;
    const float sy = screen.y > 0 ? static_cast<float>(h) / screen.y : 1;
    // The projection stretches the vertices, but scissor boxes are given in target pixels and must
    // be scaled by hand: with a UI 1000 wide on a target 2000 wide, a d.sx of 100 becomes 200.
    for (DynDraw& d : dynDraws_) {
        d.sx = static_cast<int>(static_cast<float>(d.sx) * sx);
        d.sy = static_cast<int>(static_cast<float>(d.sy) * sy);
        d.sw = static_cast<int>(std::ceil(static_cast<float>(d.sw) * sx));
        d.sh = static_cast<int>(std::ceil(static_cast<float>(d.sh) * sy));
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, target_);
    gl::Viewport(0, 0, w, h);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    // y grows upwards from the bottom edge, the same way scissor boxes count, so quads and
    // clipping share one origin.
    const glm::mat4 ortho = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f);
    drawDynamics(dynDraws_, 0, dynDraws_.size(), ortho, false);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
}

// ---- reading the frame back ----

bool Renderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    // frames_ grows at the end of draw, so before the first frame this returns false and leaves
    // the outputs as they were.
    if (frames_ == 0 || !target_) return false;
    width = targetW_;
    height = targetH_;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, target_);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads bottom-up; pictures are stored top-down.
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // In a picture of 3 rows, row 0 is filled from raw row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(height - 1 - y) * row], row);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255; // the frame is opaque
    return true;
}

// Reads the offscreen target and not the window, so it does not depend on present having run.
bool Renderer::writeScreenshot(const std::string& path, std::string& error) const {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!readPixels(rgba, w, h)) {
        error = "no frame was drawn, so there is nothing to write to '" + path + "'";
        return false;
    }
    std::string png;
    // stb passes the encoded bytes to this callback. Collecting them in a string means the picture
    // is complete in memory before the disk is touched.
    auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, w, h, 4, rgba.data(), w * 4)) {
        error = "cannot encode the screenshot '" + path + "'";
        return false;
    }
    // Written whole or not at all: a failed write keeps the old picture.
    return writeFileWhole(path, png, error);
}

} // namespace eng
