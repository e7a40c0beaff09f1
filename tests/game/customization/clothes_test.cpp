// The changes of clothes: one material slot swapped on a skinned body or a plain mesh
// (also when the body is switched on before its first frame), the pieces that may be
// missing, and the two object lists of a change of clothes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "game/Register.h"
#include "game/customization/ChangeClothes.h"
#include "game/customization/ChangeMaterial.h"
#include "game/customization/Clothes.h"
#include "support/SceneFixture.h"

using namespace game;

namespace {

// Checks that a change of clothes replaces one entry in a renderer's material list and leaves the
// rest alone. body() writes a one-object scene with red, green and blue slots, plus yellow and
// cyan outfits that match no slot, so look() can tell a swapped slot from an untouched one. The
// tests call MaterialOutfit or switch the object off and on, then compare the slot with the
// component's own material list. The last test has its own scene and checks which objects are
// active.
const char* kSlots = R"("materials":[{"color":[1,0,0,1]},{"color":[0,1,0,1]},{"color":[0,0,1,1]}])";
const char* kOutfits = R"("material":[{"color":[1,1,0,1]},{"color":[0,1,1,1]}])";

// A body with three slots and a swapper on it; `renderer` is its renderer type.
std::string body(const std::string& renderer, const std::string& swapper, const std::string& fields) {
    // The parts are joined as raw JSON and `fields` lands right after the closing bracket of
    // kOutfits, so it must be empty or start with a comma, as in `,"MaterialOIndex":1`.
    return R"({"objects":[{"name":"Body","components":[{"type":")" + renderer + R"(",)" + kSlots + R"(},
      {"type":")" +
           swapper + R"(",)" + kOutfits + fields + "}]}]}";
}

struct Body {
    testing_support::SceneFixture s;
    explicit Body(const std::string& text) : s(text, {.registerTypes = registerGame}) {}
    // Looks the renderer up again on each call, so a test sees the list as it is now. The lookup
    // asks for MeshRenderer even when the scene names SkinnedMeshRenderer, and the result is not
    // checked: the scene must have a renderer.
    const std::vector<eng::MaterialRef>& slots() {
        return s.find("Body")->getComponent<eng::MeshRenderer>()->sharedMaterials();
    }
    // Which authored slot colours are still in place, as "rgb" letters ("r.b": slot 1 swapped).
    std::string look() {
        const char* names[] = {"r", "g", "b"};
        const eng::Vec4 colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        std::string out;
        // Compares colours, not references, and indexes three-entry tables by slot, so it holds
        // only for bodies with up to three slots and outfits whose colours differ from the slots'.
        for (size_t i = 0; i < slots().size(); ++i) out += slots()[i]->color == colours[i] ? names[i] : ".";
        return out;
    }
};

TEST(ChangeClothes, OnlyTheChosenSlotTakesTheOutfit) {
    Body b(body("SkinnedMeshRenderer", "ChangeClothes", R"(,"MaterialOIndex":1)"));
    ChangeClothes& c = *b.s.get<ChangeClothes>("Body");
    EXPECT_EQ(b.look(), "rgb");
    c.MaterialOutfit(1);
    EXPECT_EQ(b.look(), "r.b");
    // Compares the material references, which is stricter than look(): an equal colour in another
    // material would not pass.
    EXPECT_EQ(b.slots()[1], c.material[1]);
    c.MaterialOutfit(0);
    EXPECT_EQ(b.slots()[1], c.material[0]);
    EXPECT_EQ(b.look(), "r.b");
}

TEST(ChangeClothes, WithStatusOnEveryEnablePutsOutfitOneOnEvenBeforeTheFirstFrame) {
    // Switched on at load: the enable comes before start, the renderer is already known.
    Body b(body("SkinnedMeshRenderer", "ChangeClothes", R"(,"MaterialOIndex":2,"Status":true)"));
    ChangeClothes& c = *b.s.get<ChangeClothes>("Body");
    // Outfit one is material[1], the second entry, because outfits count from zero.
    EXPECT_EQ(b.slots()[2], c.material[1]);
    EXPECT_EQ(b.look(), "rg.");
    // Outfit 0 goes on by hand first, so the check after the toggle passes only if the enable
    // really puts outfit 1 back.
    c.MaterialOutfit(0);
    b.s.find("Body")->setActive(false);
    b.s.find("Body")->setActive(true);
    EXPECT_EQ(b.slots()[2], c.material[1]);
    c.boolset(false);
    c.MaterialOutfit(0);
    b.s.find("Body")->setActive(false);
    b.s.find("Body")->setActive(true);
    EXPECT_EQ(b.slots()[2], c.material[0]) << "Status off: the enable leaves it";
}

TEST(ChangeClothes, MissingPiecesChangeNothing) {
    // One scene and the outfit index asked of it. The index also decides whether the enable path
    // is tried.
    struct Case {
        const char* name;
        std::string scene;
        int outfit;
    };
    const Case cases[] = {
        {"a plain mesh is not a body", body("MeshRenderer", "ChangeClothes", R"(,"MaterialOIndex":1)"), 1},
        {"no renderer at all",
         R"({"objects":[{"name":"Body","components":[{"type":"ChangeClothes",)" + std::string(kOutfits) + "}]}]}", 1},
        {"no such outfit", body("SkinnedMeshRenderer", "ChangeClothes", R"(,"MaterialOIndex":1)"), 2},
        {"a negative outfit", body("SkinnedMeshRenderer", "ChangeClothes", R"(,"MaterialOIndex":1)"), -1},
        {"no such slot", body("SkinnedMeshRenderer", "ChangeClothes", R"(,"MaterialOIndex":3)"), 1},
        {"a negative slot", body("SkinnedMeshRenderer", "ChangeClothes", R"(,"MaterialOIndex":-1)"), 1},
        {"a plain mesh, no such slot", body("MeshRenderer", "ChangeMaterial", R"(,"MaterialOIndex":5)"), 0},
        {"a plain mesh, no such material", body("MeshRenderer", "ChangeMaterial", R"(,"MaterialOIndex":0)"), 7},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        testing_support::SceneFixture s(k.scene, {.registerTypes = registerGame});
        eng::SceneObject* o = s.find("Body");
        std::vector<eng::MaterialRef> before;
        // Takes a copy of the list before anything is called, so the later comparison is against
        // the authored materials. It stays empty when the object has no renderer.
        if (auto* r = o->getComponent<eng::MeshRenderer>()) before = r->sharedMaterials();
        if (auto* c = o->getComponent<ChangeClothes>()) {
            c->MaterialOutfit(k.outfit);
            // An enable always asks for outfit 1, so it is tried only where outfit 1 must fail
            // too. In the cases with outfits 2 and -1, slot 1 and outfit 1 both exist, and an
            // enable would rightly swap the slot.
            if (k.outfit == 1) { // the outfit an enable puts on
                c->boolset(true);
                o->setActive(false);
                o->setActive(true);
            }
        }
        // ChangeMaterial does accept a plain mesh, so its two cases rest on the ranges alone: slot
        // 5 of three, and material 7 of two.
        if (auto* c = o->getComponent<ChangeMaterial>()) c->MaterialOutfit(k.outfit);
        // With no renderer there is nothing to compare, and the case only shows that the calls
        // return.
        if (auto* r = o->getComponent<eng::MeshRenderer>()) {
            EXPECT_EQ(r->sharedMaterials(), before);
        }
    }
}

TEST(ChangeMaterial, SwapsOneSlotOfAPlainMesh) {
    Body b(body("MeshRenderer", "ChangeMaterial", R"(,"MaterialOIndex":0)"));
    ChangeMaterial& c = *b.s.get<ChangeMaterial>("Body");
    c.MaterialOutfit(1);
    EXPECT_EQ(b.slots()[0], c.material[1]);
    EXPECT_EQ(b.look(), ".gb");
}

TEST(Clothes, PutsOneSetOnAndTakesTheOtherOff) {
    // Each list holds a null, one of them in the middle: Cap comes after it and must still be
    // switched on, so a null entry is skipped and does not end the walk.
    testing_support::SceneFixture s(R"({"objects":[
      {"name":"Swimsuit","active":false},{"name":"Cap","active":false},{"name":"Shirt"},{"name":"Badge"},
      {"name":"Hut","components":[{"type":"Clothes","ClothesActive":["Swimsuit",null,"Cap"],
        "ClothesFalse":["Shirt","Badge",null]}]}]})",
                                    {.registerTypes = registerGame});
    s.get<Clothes>("Hut")->ClothesActiveFalse();
    EXPECT_TRUE(s.active("Swimsuit"));
    EXPECT_TRUE(s.active("Cap"));
    EXPECT_FALSE(s.active("Shirt"));
    EXPECT_FALSE(s.active("Badge"));
}

} // namespace
