// Files named by scene data: a missing, unreadable or unusable mesh, texture,
// material or clip is a load error naming the file and the object, and the scene
// that was showing stays.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "render_test_support.h"

namespace {

// Each case puts one bad component into the same small scene. The text in says is searched for
// within the error, so it can be the file or the reason, whichever tells the case apart.
struct BadAsset {
    const char* name;
    const char* component; // the component entry of object "Root/Thing"
    const char* says;      // part of the error besides the object path
};

class BadAssets : public ::testing::TestWithParam<BadAsset> {};

// The component text is pasted in unchanged, so it has to be a complete JSON object. The nesting
// gives the path Root/Thing that the errors are checked for.
std::string sceneWith(const std::string& component) {
    return R"({"objects":[{"name":"Root","children":[{"name":"Thing","components":[)" + component + "]}]}]}";
}

// Writes the same set of unusable files for each case, then loads a scene that names one of them
// or one that does not exist.
TEST_P(BadAssets, AreLoadErrorsNamingTheFileAndTheObject) {
    render_test::AssetDir dir(std::string("bad-") + GetParam().name);
    // A well-formed model whose scene has no nodes: reading it succeeds, and the error has to come
    // from finding no mesh in it.
    dir.write("models/empty.gltf", R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[]}],"scene":0})");
    dir.write("models/broken.glb", "glTF but not really");
    dir.write("textures/noise.png", "not a png at all");
    dir.write("audio/click.wav", "RIFF\x04\x00\x00\x00WAVE");
    // Valid JSON, but the texture it names is not there. The error has to be carried from the
    // texture through the material file up to the object.
    dir.write("materials/Brick.json", R"({"texture":"missing.png"})");
    const std::string error = render_test::loadError(sceneWith(GetParam().component), dir.root.string());
    EXPECT_NE(error.find("Root/Thing"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// The two WebLinks cases use R"j( as the opening because their text contains a closing parenthesis
// followed by a quote, which would end a plain raw string early.
INSTANTIATE_TEST_SUITE_P(
    Table, BadAssets,
    ::testing::Values(
        BadAsset{"MissingModel", R"({"type":"MeshRenderer","mesh":"bench.glb"})", "models/bench.glb"},
        BadAsset{"ModelWithoutMesh", R"({"type":"MeshRenderer","mesh":"empty.gltf"})", "holds no usable mesh"},
        BadAsset{"UnreadableModel", R"({"type":"MeshRenderer","mesh":"broken.glb"})", "models/broken.glb"},
        BadAsset{"ClimbingOut", R"({"type":"MeshRenderer","mesh":"../scenes/Splash.json"})", "bad mesh name"},
        BadAsset{"MissingTexture", R"({"type":"MeshRenderer","materials":[{"texture":"wood.png"}]})",
                 "textures/wood.png"},
        BadAsset{"NotAPicture", R"({"type":"SpriteRenderer","sprite":"noise.png"})", "textures/noise.png"},
        BadAsset{"MaterialWithMissingTexture", R"({"type":"MeshRenderer","materials":["Brick"]})", "missing.png"},
        BadAsset{"MissingMaterial", R"({"type":"MeshRenderer","materials":["Glass"]})", "materials/Glass.json"},
        BadAsset{"UnknownMaterialKey", R"({"type":"MeshRenderer","materials":[{"shine":1}]})", "shine"},
        BadAsset{"MissingClip", R"({"type":"AudioSource","clip":"menu_music"})", "audio/menu_music.ogg"},
        BadAsset{"ClipWithoutData", R"({"type":"AudioSource","clip":"click.wav"})", "audio/click.wav"},
        BadAsset{"MissingUiPicture", R"({"type":"Image","sprite":"nowhere"})", "no UI picture 'nowhere'"},
        BadAsset{"MissingFont", R"({"type":"Text","font":"NoSuchFont"})", "NoSuchFont"},
        BadAsset{"NotAWebAddress", R"j({"type":"WebLinks","addresses":["javascript:alert(1)"]})j",
                 "not a plain http or https address"},
        BadAsset{"ShellInAWebAddress", R"j({"type":"WebLinks","addresses":["https://a/$(id)"]})j",
                 "'https://a/$(id)' is not a plain http or https address"}),
    [](const auto& info) { return std::string(info.param.name); });

// Loads a good scene, then a bad one over it, and checks that the failed load left nothing behind
// and took nothing away.
TEST(BadAssets, TheSceneThatWasShowingStays) {
    render_test::Scene s(R"({"objects":[{"name":"Box","components":[{"type":"MeshRenderer","mesh":"Cube"}]}]})");
    ASSERT_TRUE(s.loaded);
    s.rt.addSceneSource("Bad", sceneWith(R"({"type":"MeshRenderer","mesh":"nowhere.glb"})"));
    EXPECT_FALSE(s.rt.loadSceneNow("Bad"));
    EXPECT_EQ(s.rt.activeScene()->name(), "S");
    EXPECT_NE(s.get<eng::MeshRenderer>("Box"), nullptr);
    // Exactly one: the old scene's renderer is still listed, and none from the rejected scene has
    // stayed in the list.
    EXPECT_EQ(eng::MeshRenderer::all().size(), 1u);
}

// Follows one named and one inline material through loading and copying: what is named is shared,
// what is written inline belongs to its object.
TEST(GoodAssets, LoadOnceAndAreSharedAndWrittenBackByName) {
    render_test::AssetDir dir("good");
    // A material file naming a built-in picture.
    dir.write("materials/Panel.json", R"({"texture":"UISprite","mode":"Transparent"})");
    render_test::Scene s(R"({"objects":[
        {"name":"A","components":[{"type":"MeshRenderer","mesh":"Sphere","materials":["Panel",{"color":[1,0,0,1]}]}]},
        {"name":"B","components":[{"type":"MeshRenderer","mesh":"Sphere","materials":["Panel"]}]}]})",
                         dir.root.string());
    ASSERT_TRUE(s.loaded) << s.rt.lastLoadError();
    auto* a = s.get<eng::MeshRenderer>("A");
    auto* b = s.get<eng::MeshRenderer>("B");
    // Compares pointers: both objects must hold the same material, not two equal ones read from
    // the file separately.
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_TRUE(a->sharedMaterial()->transparent());
    // A copy of the object keeps the shared material by name and its own inline one.
    eng::SceneObject* copy = s.rt.instantiate(a->object());
    ASSERT_NE(copy, nullptr);
    auto* c = copy->getComponent<eng::MeshRenderer>();
    ASSERT_EQ(c->sharedMaterials().size(), 2u);
    EXPECT_EQ(c->sharedMaterials()[0], a->sharedMaterials()[0]);
    // A different pointer with the same colour, as the next check shows: the copy can change its
    // inline material without recolouring the original.
    EXPECT_NE(c->sharedMaterials()[1], a->sharedMaterials()[1]);
    EXPECT_EQ(c->sharedMaterials()[1]->color, eng::Vec4(1, 0, 0, 1));
    EXPECT_EQ(c->mesh, a->mesh);
}

} // namespace
