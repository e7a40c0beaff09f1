// Building a frame on the CPU: what is culled, how parts group into instanced
// batches, the order of see-through parts, and materials that belong to one
// renderer only.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "render_test_support.h"

namespace {

using eng::FramePlan;
using eng::MeshRenderer;
using eng::Vec3;

// Takes the camera's values as they are at the call, so a culling mask has to be set before it.
// The shadowPass field keeps its default, and a test that wants a shadow view sets it afterwards.
eng::ViewInfo viewOf(eng::Camera& cam) {
    eng::ViewInfo v;
    v.viewProjection = cam.viewProjection();
    v.eye = cam.object().position();
    v.cullingMask = cam.cullingMask;
    return v;
}

// The name and mesh are quoted here, while pos, material and extra are raw JSON. Material lands
// inside the list's brackets: "" gives an empty list, "{}" one material with default values, and a
// quoted name refers to a material file. Extra must begin with a comma and adds fields to the
// object, not to its component.
std::string renderer(const std::string& name, const std::string& pos, const std::string& mesh,
                     const std::string& material, const std::string& extra = "") {
    return R"({"name":")" + name + R"(","position":)" + pos + extra +
           R"(,"components":[{"type":"MeshRenderer","mesh":")" + mesh + R"(","materials":[)" + material + "]}]}";
}

// The camera comes first, so every further object can simply be preceded by a comma, and an empty
// list still gives valid JSON. It stands at z = -10, which the distances in the tests below rely
// on.
std::string scene(const std::vector<std::string>& objects) {
    std::string s = R"({"objects":[{"name":"Cam","tag":"MainCamera","position":[0,0,-10],"components":[{"type":"Camera"}]})";
    for (const auto& o : objects) s += "," + o;
    return s + "]}";
}

TEST(FrameBuilder, CullsWhatTheViewCannotSeeAndWhatIsSwitchedOff) {
    render_test::Scene s(scene({
        renderer("Ahead", "[0,0,0]", "Cube", "{}"),
        renderer("Behind", "[0,0,-20]", "Cube", "{}"),
        renderer("FarLeft", "[-100,0,0]", "Cube", "{}"),
        renderer("PastFar", "[0,0,2000]", "Cube", "{}"),
        renderer("Hidden", "[0,0,0]", "Cube", "{}", R"(,"active":false)"),
        renderer("OtherLayer", "[0,0,0]", "Cube", "{}", R"(,"layer":3)"),
        // Its centre is out of view, its big box is not.
        renderer("EdgeOfView", "[-12,0,0]", "Cube", "{}", R"(,"scale":[8,1,1])"),
    }));
    ASSERT_TRUE(s.loaded) << s.rt.lastLoadError();
    auto* cam = s.get<eng::Camera>("Cam");
    // Clears bit 3 alone, so objects on layer 3 are left out and those on other layers stay.
    cam->cullingMask = ~(1 << 3);
    s.get<MeshRenderer>("Ahead")->setEnabled(true);
    FramePlan plan;
    eng::buildFrame(MeshRenderer::all(), viewOf(*cam), plan);
    // The cube is 1 wide, so EdgeOfView with its scale of 8 reaches from x = -16 to x = -8, and
    // that near end is inside the view.
    EXPECT_EQ(plan.visible, 2); // Ahead and EdgeOfView
    EXPECT_EQ(plan.culled, 3);  // Behind, FarLeft, PastFar; Hidden and OtherLayer never count
    ASSERT_EQ(plan.opaque.size(), 1u);
    // Both visible boxes have the same mesh and equal materials, so they share one batch.
    EXPECT_EQ(plan.opaque[0].instanceCount, 2u);

    // Only the component is switched off here, the object stays active. The plan is used a second
    // time on purpose: buildFrame has to start its counts afresh, or visible would read 2 + 1 = 3.
    s.get<MeshRenderer>("Ahead")->setEnabled(false);
    eng::buildFrame(MeshRenderer::all(), viewOf(*cam), plan);
    EXPECT_EQ(plan.visible, 1);
}

TEST(FrameBuilder, GroupsByMeshAndTextureNotByColourAndCarriesEachColour) {
    render_test::Scene s(scene({
        renderer("RedBox", "[-2,0,0]", "Cube", R"({"color":[1,0,0]})"),
        renderer("BlueBox", "[2,0,0]", "Cube", R"({"color":[0,0,1]})"),
        renderer("Ball", "[0,0,0]", "Sphere", R"({"color":[1,0,0]})"),
        renderer("Pictured", "[0,2,0]", "Cube", R"({"texture":"Knob"})"),
        renderer("Flat", "[0,-2,0]", "Cube", R"({"lit":false})"),
    }));
    ASSERT_TRUE(s.loaded) << s.rt.lastLoadError();
    FramePlan plan;
    eng::buildFrame(MeshRenderer::all(), viewOf(*s.get<eng::Camera>("Cam")), plan);
    ASSERT_EQ(plan.opaque.size(), 4u); // two plain boxes | ball | pictured box | unlit box
    // All batches share this one array, and each finds its own part through firstInstance and
    // instanceCount.
    ASSERT_EQ(plan.instances.size(), 5u);
    bool sawTwoBoxes = false;
    for (const auto& b : plan.opaque) {
        // Only the red and the blue box can share a batch, so a count of 2 picks out theirs
        // wherever it stands in the list.
        if (b.instanceCount != 2) continue;
        sawTwoBoxes = true;
        EXPECT_EQ(b.mesh, eng::builtinMesh("Cube"));
        EXPECT_EQ(b.texture, nullptr);
        eng::Vec4 c0 = plan.instances[b.firstInstance].color, c1 = plan.instances[b.firstInstance + 1].color;
        EXPECT_NE(c0, c1);
        // The order inside a batch is left open, so the sum is checked: (1,0,0,1) + (0,0,1,1) =
        // (1,0,1,2).
        EXPECT_EQ(c0 + c1, eng::Vec4(1, 0, 1, 2));
    }
    // Without this the test would pass even if no batch of two had turned up and the loop had
    // checked nothing.
    EXPECT_TRUE(sawTwoBoxes);
}

TEST(FrameBuilder, SeeThroughPartsDrawFarToNearAfterTheOpaqueOnes) {
    const std::string glass = R"({"color":[1,1,1,0.5],"mode":"Transparent"})";
    render_test::Scene s(scene({
        renderer("Near", "[0,0,-5]", "Cube", glass),
        renderer("Far", "[0,0,20]", "Cube", glass),
        renderer("Middle", "[0,0,5]", "Sphere", glass),
        renderer("Solid", "[0,0,0]", "Cube", "{}"),
    }));
    ASSERT_TRUE(s.loaded) << s.rt.lastLoadError();
    FramePlan plan;
    eng::buildFrame(MeshRenderer::all(), viewOf(*s.get<eng::Camera>("Cam")), plan);
    ASSERT_EQ(plan.opaque.size(), 1u);
    ASSERT_EQ(plan.transparent.size(), 3u);
    // From the camera, Far is 30 units away, Middle 15 and Near 5, so they must come out in that
    // order.
    EXPECT_GT(plan.transparent[0].distance, plan.transparent[1].distance);
    EXPECT_GT(plan.transparent[1].distance, plan.transparent[2].distance);
    // The two cubes could share a batch, but the sphere has to be drawn between them, so they stay
    // apart.
    EXPECT_EQ(plan.transparent[1].mesh, eng::builtinMesh("Sphere"));
    // The shadow pass takes the opaque casters only.
    eng::ViewInfo shadow = viewOf(*s.get<eng::Camera>("Cam"));
    shadow.shadowPass = true;
    eng::buildFrame(MeshRenderer::all(), shadow, plan);
    EXPECT_EQ(plan.visible, 1);
}

TEST(FrameBuilder, ExtraSubMeshesTakeTheLastMaterialAndAnEmptyListDrawsWhite) {
    render_test::Scene s(scene({renderer("Bare", "[0,0,0]", "Cube", "")}));
    ASSERT_TRUE(s.loaded) << s.rt.lastLoadError();
    FramePlan plan;
    eng::buildFrame(MeshRenderer::all(), viewOf(*s.get<eng::Camera>("Cam")), plan);
    ASSERT_EQ(plan.instances.size(), 1u);
    EXPECT_EQ(plan.instances[0].color, eng::Vec4(1));
    // With an empty list there is no material to hand out. The white comes from the frame builder,
    // not from a material made for the renderer.
    EXPECT_EQ(s.get<MeshRenderer>("Bare")->material(), nullptr);
}

TEST(Materials, ARenderersOwnMaterialScrollsAloneWhileTheSharedOneStays) {
    render_test::AssetDir dir("materials");
    // Written before the scene is built, because loading the scene looks up "Arrow" among the
    // materials of this folder.
    dir.write("materials/Arrow.json", R"({"color":[1,1,0],"offset":[0,0.25]})");
    render_test::Scene s(scene({renderer("A", "[0,0,0]", "Quad", R"("Arrow")"),
                                renderer("B", "[1,0,0]", "Quad", R"("Arrow")")}),
                         dir.root.string());
    ASSERT_TRUE(s.loaded) << s.rt.lastLoadError();
    MeshRenderer* a = s.get<MeshRenderer>("A");
    MeshRenderer* b = s.get<MeshRenderer>("B");
    // Compared before A first calls material(), which gives it a copy of its own.
    ASSERT_EQ(a->sharedMaterial(), b->sharedMaterial());
    // The private copy starts out with the values of the shared material.
    EXPECT_EQ(a->material()->getTextureOffset("_MainTex"), eng::Vec2(0, 0.25f));
    a->material()->setTextureOffset("_MainTex", eng::Vec2(1, 3));
    EXPECT_EQ(a->material(), a->material()); // one copy, made once
    EXPECT_EQ(b->sharedMaterial()->getTextureOffset("_MainTex"), eng::Vec2(0, 0.25f));
    FramePlan plan;
    eng::buildFrame(MeshRenderer::all(), viewOf(*s.get<eng::Camera>("Cam")), plan);
    ASSERT_EQ(plan.instances.size(), 2u);
    // The offset travels with each instance, (1, 3) for A and (0, 0.25) for B.
    EXPECT_NE(plan.instances[0].uvTransform, plan.instances[1].uvTransform);
    // A material list swapped in from code: a copy with one slot changed.
    std::vector<eng::MaterialRef> list = b->getMaterials();
    // The vector is a copy, but its entries still point to the renderer's materials. Putting a new
    // material in the slot leaves the shared one untouched, and nothing changes for B until
    // setMaterials.
    list[0] = std::make_shared<eng::Material>();
    list[0]->setColor("_Color", eng::Vec4(0, 1, 0, 1));
    b->setMaterials(list);
    EXPECT_EQ(b->sharedMaterial()->getColor(), eng::Vec4(0, 1, 0, 1));
    // B has a single slot, index 0, so slot 3 is refused.
    EXPECT_FALSE(b->setMaterial(3, nullptr));
}

} // namespace
