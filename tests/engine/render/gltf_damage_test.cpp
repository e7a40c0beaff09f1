// Model files come from outside the code: every shipped model loads, and a model with
// one number changed (a count, an offset, a link) is a load error that says where,
// never a crash, a read past the buffer or an allocation of gigabytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Mesh.h"
#include "render_test_support.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The macro has to be a string set by the build; the models are found relative to it.
const fs::path kWorldModels = fs::path(TOWNPLAY_DEFAULT_ASSETS) / "models" / "world";

// Opened as binary so that no byte is translated on the way in.
std::vector<unsigned char> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copied with memcpy because the position need not be aligned for a uint32_t. The bytes are taken
// in the machine's own order, which agrees with the format's on a little-endian machine. The
// caller makes sure that four bytes are there.
uint32_t u32(const std::vector<unsigned char>& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

void putU32(std::vector<unsigned char>& b, uint32_t v) {
    unsigned char raw[4];
    std::memcpy(raw, &v, 4);
    b.insert(b.end(), raw, raw + 4);
}

// A binary model taken apart into its JSON and its binary chunk, and put back together.
struct Glb {
    json doc;
    std::vector<unsigned char> bin;

    // A binary model begins with a 12-byte header, followed by chunks that each have a 4-byte
    // length and a 4-byte type. The JSON length is therefore at byte 12 and its text at byte 20.
    // The binary chunk starts right behind the text, and a file without one leaves bin empty.
    explicit Glb(const std::vector<unsigned char>& file) {
        const uint32_t jsonLength = u32(file, 12);
        doc = json::parse(file.begin() + 20, file.begin() + 20 + jsonLength);
        const size_t binAt = 20 + jsonLength;
        if (binAt + 8 <= file.size())
            bin.assign(file.begin() + static_cast<long>(binAt) + 8,
                       file.begin() + static_cast<long>(binAt) + 8 + u32(file, binAt));
    }

    // Works out all lengths again from the current contents, so a changed doc still sits in a
    // well-formed container and the loader gets as far as the damaged value. Chunks must be a
    // multiple of four long: the JSON is padded with spaces, the binary data with zeros.
    std::vector<unsigned char> bytes() const {
        std::string text = doc.dump();
        while (text.size() % 4) text += ' ';
        std::vector<unsigned char> b(bin);
        while (b.size() % 4) b.push_back(0);
        std::vector<unsigned char> out;
        out.insert(out.end(), {'g', 'l', 'T', 'F'});
        putU32(out, 2);
        // For 100 bytes of JSON and 50 of data, padded to 52, this is 12 + 8 + 100 + 8 + 52 = 180.
        putU32(out, static_cast<uint32_t>(12 + 8 + text.size() + 8 + b.size()));
        putU32(out, static_cast<uint32_t>(text.size()));
        out.insert(out.end(), {'J', 'S', 'O', 'N'});
        out.insert(out.end(), text.begin(), text.end());
        putU32(out, static_cast<uint32_t>(b.size()));
        out.insert(out.end(), {'B', 'I', 'N', '\0'});
        out.insert(out.end(), b.begin(), b.end());
        return out;
    }
};

// An empty result means that the model loaded. A failure without a message would look the same to
// the caller, so it is reported here as a test failure.
std::string load(const std::vector<unsigned char>& bytes, eng::Mesh& m) {
    std::string error;
    if (eng::loadGltfData(bytes.data(), bytes.size(), m, error)) return "";
    EXPECT_FALSE(error.empty());
    return error;
}

TEST(GltfFiles, EveryShippedModelLoadsWhole) {
    int models = 0;
    for (const auto& e : fs::directory_iterator(kWorldModels)) {
        if (e.path().extension() != ".glb") continue;
        ++models;
        SCOPED_TRACE(e.path().filename().string());
        eng::Mesh fromFile, fromMemory;
        std::string error;
        ASSERT_TRUE(eng::loadGltf(e.path().string(), fromFile, error)) << error;
        EXPECT_EQ(load(readFile(e.path()), fromMemory), "");
        EXPECT_EQ(fromMemory.vertices.size(), fromFile.vertices.size());
        EXPECT_EQ(fromMemory.indices, fromFile.indices);
        // Taking the file apart and back together changes nothing either.
        eng::Mesh rebuilt;
        // This also vouches for Glb itself: since an unchanged model survives the round trip, an
        // error in the damage tests comes from the damage.
        EXPECT_EQ(load(Glb(readFile(e.path())).bytes(), rebuilt), "");
        EXPECT_EQ(rebuilt.indices.size(), fromFile.indices.size());
    }
    // An empty or wrong folder would otherwise pass with nothing checked.
    EXPECT_GT(models, 10);
}

// The roof: two primitives, each with POSITION, NORMAL and indices; one node.
struct DamageCase {
    const char* name;
    std::function<void(Glb&)> damage;
    std::vector<const char*> says; // every fragment appears in the error
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name with a failure,
// instead of the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Returns a reference into the document, so assigning through it damages the model itself.
json& accessor(Glb& g, int i) { return g.doc["accessors"][static_cast<size_t>(i)]; }

// The count 4611686018427387905 is 2^62 + 1. With the 12-byte stride of packed float positions, 12
// * 2^62 is 3 * 2^64, which wraps to exactly 0 in 64 bits.
const DamageCase kDamage[] = {
    // stride * (count - 1) wraps around to a small number: the old bounds check passed.
    {"PositionCountWrapsAround",
     [](Glb& g) { accessor(g, 0)["count"] = 4611686018427387905ull; },
     {"accessor 0 (POSITION)", "4611686018427387905"}},
    {"NormalCountWrapsAround",
     [](Glb& g) { accessor(g, 1)["count"] = 4611686018427387905ull; },
     {"accessor 1 (NORMAL)"}},
    {"IndexCountWrapsAround",
     [](Glb& g) { accessor(g, 2)["count"] = 6148914691236517206ull; },
     {"accessor 2 (indices)"}},
    // With no index list every vertex is listed: that list must not be sized from the count.
    {"IndexlessCountWrapsAround",
     [](Glb& g) {
         // Goes through the primitives by reference so that the erasing reaches the document.
         for (auto& p : g.doc["meshes"][0]["primitives"]) p.erase("indices");
         accessor(g, 0)["count"] = 4611686018427387905ull;
     },
     {"accessor 0 (POSITION)"}},
    {"CountPastTheBuffer", [](Glb& g) { accessor(g, 3)["count"] = 1000000; }, {"accessor 3 (POSITION)", "1000000"}},
    {"OffsetWrapsAround",
     [](Glb& g) { accessor(g, 0)["byteOffset"] = 18446744073709551600ull; },
     {"accessor 0 (POSITION)"}},
    {"ViewPastTheBuffer",
     [](Glb& g) { g.doc["bufferViews"][4]["byteOffset"] = 1u << 30; },
     {"accessor 4 (NORMAL)", "buffer view 4"}},
    {"ViewOffsetWrapsAround",
     [](Glb& g) {
         // This offset is 2^64 - 96. Adding the length of 200 wraps to 104, which looks like a
         // range near the start of the buffer.
         g.doc["bufferViews"][0]["byteOffset"] = 18446744073709551520ull;
         g.doc["bufferViews"][0]["byteLength"] = 200;
     },
     {"accessor 0 (POSITION)", "buffer view 0"}},
    {"IndexPastTheVertices",
     [](Glb& g) {
         // The format lets a view leave out byteOffset, which then means 0.
         const size_t at = g.doc["bufferViews"][2].value("byteOffset", 0u);
         // Overwrites the first 16-bit index, low byte first: 200 + 0 * 256 = 200.
         g.bin[at] = 200;
         g.bin[at + 1] = 0;
     },
     {"accessor 2 (indices)", "index 200"}},
    {"MissingAccessor",
     [](Glb& g) { g.doc["meshes"][0]["primitives"][1]["attributes"]["NORMAL"] = 99; },
     {"accessor 99 (NORMAL)"}},
    {"MissingBufferView", [](Glb& g) { accessor(g, 5)["bufferView"] = 40; }, {"accessor", "5"}},
    {"MissingMesh", [](Glb& g) { g.doc["nodes"][0]["mesh"] = 7; }, {"mesh 7"}},
    {"MissingNode",
     [](Glb& g) {
         g.doc["scenes"][0]["nodes"] = json::array({0, 3});
     },
     {"node 3"}},
    // Each level names the next twice: 2^40 visits of a tree that is not one.
    {"SharedNodes",
     [](Glb& g) {
         json nodes = json::array();
         // Nodes 0 to 39 are made here, and node 40 with the mesh is added after them. A walk that
         // goes down first reaches 40 through 39's first link and meets it again through the
         // second, so 40 is the node the error names.
         for (int i = 0; i < 40; ++i) nodes.push_back({{"children", {i + 1, i + 1}}});
         nodes.push_back({{"mesh", 0}});
         g.doc["nodes"] = nodes;
     },
     {"node 40", "reached twice"}},
};

class DamagedModel : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedModel, IsALoadErrorThatSaysWhere) {
    Glb g(readFile(kWorldModels / "HomeRoof.glb"));
    GetParam().damage(g);
    eng::Mesh m;
    const std::string error = load(g.bytes(), m);
    ASSERT_NE(error, "") << "the damaged model loaded";
    for (const char* fragment : GetParam().says) EXPECT_NE(error.find(fragment), std::string::npos) << error;
    // A failed load must not leave vertices behind in the mesh it was given.
    EXPECT_TRUE(m.vertices.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedModel, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GltfFiles, ASceneNamingADamagedModelFailsToLoadNamingTheFileAndTheAccessor) {
    render_test::AssetDir dir("crafted-model");
    Glb g(readFile(kWorldModels / "HomeRoof.glb"));
    accessor(g, 0)["count"] = 4611686018427387905ull;
    const std::vector<unsigned char> bytes = g.bytes();
    // Built from a range, because the bytes contain zeros that would end a C string early.
    dir.write("models/Crafted.glb", std::string(bytes.begin(), bytes.end()));
    const std::string error = render_test::loadError(
        R"({"objects":[{"name":"Roof","components":[{"type":"MeshRenderer","mesh":"Crafted"}]}]})", dir.root.string());
    // The message has to carry all three levels: the model's full path, the accessor inside it and
    // the scene object that asked for it.
    EXPECT_NE(error.find((dir.root / "models" / "Crafted.glb").string()), std::string::npos) << error;
    EXPECT_NE(error.find("accessor 0 (POSITION)"), std::string::npos) << error;
    EXPECT_NE(error.find("Roof"), std::string::npos) << error;
}

// A .gltf may keep its buffer in a file beside it, but only there.
TEST(GltfFiles, BufferFilesAreReadOnlyFromBesideTheModel) {
    render_test::AssetDir dir("buffer-files");
    Glb g(readFile(kWorldModels / "HomeRoof.glb"));
    dir.write("models/roof.bin", std::string(g.bin.begin(), g.bin.end()));
    // The same bytes as roof.bin, so a refusal can only be due to where the file lies.
    dir.write("secret.bin", std::string(g.bin.begin(), g.bin.end()));
    // Works on a copy of the document, so each model differs from the others in its buffer's uri
    // alone.
    auto textModel = [&](const std::string& uri) {
        json doc = g.doc;
        doc["buffers"][0]["uri"] = uri;
        return doc.dump();
    };
    dir.write("models/beside.gltf", textModel("roof.bin"));
    dir.write("models/outside.gltf", textModel("../secret.bin"));
    dir.write("models/absolute.gltf", textModel((dir.root / "secret.bin").string()));

    eng::Mesh m;
    std::string error;
    EXPECT_TRUE(eng::loadGltf((dir.root / "models" / "beside.gltf").string(), m, error)) << error;
    for (const char* name : {"outside.gltf", "absolute.gltf"}) {
        eng::Mesh other;
        EXPECT_FALSE(eng::loadGltf((dir.root / "models" / name).string(), other, error)) << name;
    }
    // Bytes in memory have no folder at all.
    const std::string text = textModel("roof.bin");
    eng::Mesh fromMemory;
    EXPECT_NE(load(std::vector<unsigned char>(text.begin(), text.end()), fromMemory), "");
}

} // namespace

namespace {

TEST(GltfFiles, EveryKeptFuzzCaseLoadsOrFailsCleanly) {
    const fs::path dir = fs::path(TOWNPLAY_DEFAULT_ASSETS) / ".." / "fuzz" / "model-regressions";
    // Checked first, because directory_iterator throws on a folder that does not exist.
    ASSERT_TRUE(fs::is_directory(dir));
    for (const auto& e : fs::directory_iterator(dir)) {
        eng::Mesh m;
        std::string error;
        // Either outcome is accepted, but each has its condition: a loaded mesh may only have
        // indices below its vertex count, and a refused one must come with a message.
        if (eng::loadGltf(e.path().string(), m, error))
            for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << e.path();
        else
            EXPECT_FALSE(error.empty()) << e.path();
    }
}

} // namespace
