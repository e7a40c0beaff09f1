// Large scene files are read in parallel; the result must be what one plain parse gives.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneJson.h"

namespace {

// Big enough to take the parallel path; names hold brackets, braces and escaped quotes.
std::string bigScene(const std::string& extraElement = "", const std::string& tail = "") {
    std::string s = R"({"scene":"Big","layers":{"Ground":8},"objects":[)";
    for (int i = 0; i < 3000; ++i) {
        if (i) s += ",";
        s += R"({"name":"Obj \"[)" + std::to_string(i) + R"(]{\\","tag":"T","position":[1,2,3],)"
             R"("components":[{"type":"X","text":"a}b]c,d"}],"children":[{"name":"c"}]})";
    }
    s += extraElement;
    return s + "]" + tail + "}";
}

TEST(SceneJson, ParallelReadEqualsAPlainParse) {
    std::string text = bigScene();
    ASSERT_GT(text.size(), 256u * 1024);
    nlohmann::json parallel = eng::parseSceneJson(text);
    nlohmann::json plain = nlohmann::json::parse(text);
    ASSERT_FALSE(parallel.is_discarded());
    EXPECT_EQ(parallel, plain);
    EXPECT_EQ(parallel["objects"][2999]["name"], "Obj \"[2999]{\\");
}

TEST(SceneJson, MalformedAnywhereIsMalformed) {
    const std::string cases[] = {
        bigScene(R"(,{"name":"broken",})"),          // inside one element
        bigScene("", R"(,"tail":)"),                   // after the list
        bigScene("", R"(,"objects":[])"),              // a second list: plain rules apply
        bigScene(R"(,{"name":"unterminated)"),
        bigScene().substr(0, 300000),                  // cut short
    };
    for (const std::string& text : cases) {
        nlohmann::json plain = nlohmann::json::parse(text, nullptr, false);
        nlohmann::json parallel = eng::parseSceneJson(text);
        EXPECT_EQ(parallel.is_discarded(), plain.is_discarded()) << text.substr(text.size() - 40);
        if (!plain.is_discarded()) {
            EXPECT_EQ(parallel, plain);
        }
    }
}

TEST(SceneJson, SmallFilesTakeThePlainPath) {
    EXPECT_EQ(eng::parseSceneJson(R"({"objects":[{"name":"A"}]})"), nlohmann::json::parse(R"({"objects":[{"name":"A"}]})"));
    EXPECT_TRUE(eng::parseSceneJson("{").is_discarded());
}

} // namespace
