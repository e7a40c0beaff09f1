// The application services: only addresses the scenes configure reach the browser,
// and then as one argument of xdg-open; the clock, reachability and platform are
// settings tests can script.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "../render/render_test_support.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebLinks.h"

namespace {

using eng::Application;

// Remembers what it was asked to open.
class Recorder : public eng::UrlOpener {
public:
    // Keeps a pointer to the test's list rather than a list of its own, because the recorder is
    // handed over to Application and the test has no access to it afterwards. The list has to
    // outlive the recorder.
    explicit Recorder(std::vector<std::string>* seen) : seen_(seen) {}
    // Reports success without starting anything, so a false from openUrl in these tests comes from
    // the check before the opener.
    bool open(const std::string& url, std::string&) override {
        seen_->push_back(url);
        return true;
    }

private:
    std::vector<std::string>* seen_;
};

const char* const kLinks = R"({"objects":[{"name":"Menu","components":[{"type":"WebLinks","addresses":[
    "https://example.org/store/apps/developer?id=Town+Play",
    "https://example.org/privacypolicy"]}]}]})";

// Puts a recorder in place of the real opener for each test. Application's settings are shared by
// the whole process, so they are reset before the test as well as after it, the second time while
// the list is still alive.
struct Browser : ::testing::Test {
    std::vector<std::string> opened;
    void SetUp() override {
        Application::reset();
        Application::setUrlOpener(std::make_unique<Recorder>(&opened));
    }
    void TearDown() override { Application::reset(); }
};

// Follows what is permitted through a scene's life: while it is loaded, its listed addresses open
// and others are refused; once it is destroyed, even a listed one is refused.
TEST_F(Browser, OpensOnlyTheAddressesTheLoadedScenesConfigure) {
    eng::LogCapture log;
    {
        // The inner block ends the scene's life before the last openUrl call.
        render_test::Scene s(kLinks);
        ASSERT_TRUE(s.loaded) << s.rt.lastLoadError();
        EXPECT_TRUE(Application::openUrl("https://example.org/privacypolicy"));
        // Begins with a configured address, so it would pass if the comparison were by prefix.
        EXPECT_FALSE(Application::openUrl("https://example.org/privacypolicy/../admin"));
        EXPECT_FALSE(Application::openUrl("https://attacker.example/"));
        EXPECT_FALSE(Application::openUrl(""));
        auto* links = s.get<eng::WebLinks>("Menu");
        // Opens by position in the list, and 0 is the developer page. The list has two entries, so
        // 2 is the first position past its end.
        EXPECT_TRUE(links->open(0));
        EXPECT_FALSE(links->open(2));
        EXPECT_FALSE(links->open(-1));
    }
    // The scene is gone, and with it the configuration.
    EXPECT_FALSE(Application::openUrl("https://example.org/privacypolicy"));
    // Compares the whole list in call order, so an address that was refused but still handed to
    // the opener would fail here too.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacypolicy",
                                                 "https://example.org/store/apps/developer?id=Town+Play"}));
    // The four are the ../admin path, the unlisted host, the empty string and the call after the
    // scene ended. The two bad positions are logged with a message of their own.
    EXPECT_EQ(log.count("browser: refused"), 4);
    EXPECT_TRUE(log.contains("has no address 2"));
}

struct AddressCase {
    const char* url;
    bool plain;
};

class Addresses : public ::testing::TestWithParam<AddressCase> {};

// Checks the form of an address alone; no scene is loaded, and whether an address is configured
// plays no part.
TEST_P(Addresses, OnlyPlainHttpAddressesPass) {
    EXPECT_EQ(eng::isPlainWebAddress(GetParam().url), GetParam().plain) << GetParam().url;
}

// Some refused entries are valid by the general rules for addresses, such as the one joining two
// query values with &. The accepted set is deliberately narrower: a port must be from 1 to 65535
// when its colon is there, and a percent sign needs two hex digits after it.
INSTANTIATE_TEST_SUITE_P(Table, Addresses,
                         ::testing::Values(AddressCase{"https://example.org/privacypolicy", true},
                                           AddressCase{"HTTP://Example.org:8080/a/b?id=Town+Play,x#top", true},
                                           AddressCase{"https://[2001:db8::1]:443/%41%2f", true},
                                           AddressCase{"https://play.townplay-studio.example/store/apps/"
                                                       "developer?id=Town+Play+Studio",
                                                       true},
                                           // What a shell would act on, should a launcher use one.
                                           AddressCase{"https://a/$(id)", false},
                                           AddressCase{"https://a/`id`", false},
                                           AddressCase{"https://a/x;reboot", false},
                                           AddressCase{"https://a/?b=c&d=e", false},
                                           AddressCase{"https://a/x|sh", false},
                                           AddressCase{"https://a/x>out", false},
                                           AddressCase{"https://a/(x)", false},
                                           AddressCase{"https://a/x\\y", false},
                                           AddressCase{"https://a/!x", false},
                                           AddressCase{"https://a/*", false},
                                           // Hosts, ports, escapes and user names.
                                           AddressCase{"https://user@example.org/", false},
                                           AddressCase{"https://example.org:0/", false},
                                           AddressCase{"https://example.org:99999/", false},
                                           AddressCase{"https://example.org:/", false},
                                           AddressCase{"https://-example.org/", false},
                                           AddressCase{"https://example..org/", false},
                                           AddressCase{"https://exa_mple.org/", false},
                                           AddressCase{"https://[::1/", false},
                                           AddressCase{"https://example.org/%2", false},
                                           AddressCase{"https://example.org/%zz", false},
                                           AddressCase{"https://ex\xc3\xa4mple.org/", false},
                                           AddressCase{"https://", false},
                                           AddressCase{"https:///etc/passwd", false},
                                           AddressCase{"file:///etc/passwd", false},
                                           AddressCase{"--help", false},
                                           AddressCase{"javascript:alert(1)", false},
                                           AddressCase{"https://example.org/a b", false},
                                           AddressCase{"https://example.org/'$(reboot)'", false},
                                           AddressCase{"https://example.org/\n", false},
                                           AddressCase{"https://example.org/\"x\"", false}));

TEST(XdgOpen, HandsTheAddressOverAsItsOneArgumentWithoutAShell) {
    // A stand-in xdg-open that writes down how many arguments it got and the first.
    render_test::AssetDir dir("xdg");
    const auto bin = dir.root / "bin";
    const auto out = dir.root / "args.txt";
    // Writes to a temporary name and renames it when done. The wait below looks just for the
    // file's existence, so writing in place could let the test read half of it.
    dir.write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > '" + out.string() + ".tmp'\nmv '" +
                                  out.string() + ".tmp' '" + out.string() + "'\n");
    ::chmod((bin / "xdg-open").c_str(), 0755);
    // getenv returns null when PATH is unset, and setenv may make the returned pointer invalid, so
    // the value is copied into a string first.
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", (bin.string() + ":" + saved).c_str(), 1);
    eng::XdgOpen opener;
    std::string error;
    // Holds &, parentheses and a semicolon, which a shell would act on. isPlainWebAddress refuses
    // such characters, so the opener is called directly here, to test it without that check in
    // front.
    const std::string url = "https://example.org/store/apps/details?id=a&b=(c);d";
    // PATH is put back right after this call and before the assertion, so that a failure does not
    // leave the changed path to later tests.
    const bool ok = opener.open(url, error);
    ::setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(ok) << error;
    // The opener runs on its own; wait for it to finish writing (up to ten seconds).
    for (int i = 0; i < 1000 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // If the wait ran out, the file cannot be opened, both strings stay empty and the comparisons
    // below fail.
    std::ifstream in(out);
    std::string count, first;
    std::getline(in, count);
    std::getline(in, first);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(first, url);
}

// Checks the defaults, then replaces the scriptable settings one by one, and finally makes sure
// that reset() brings the defaults back.
TEST(Application, TheDesktopReportsItselfAndTheRestIsScriptable) {
    Application::reset();
    EXPECT_EQ(Application::platform(), eng::RuntimePlatform::Desktop);
    EXPECT_EQ(Application::storePlatform(), eng::RuntimePlatform::Android);
    EXPECT_EQ(Application::internetReachability(), eng::Reachability::ViaLocalAreaNetwork);
    Application::setInternetReachability(eng::Reachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), eng::Reachability::NotReachable);
    // A fixed clock: 2024-03-01 12:00:00 UTC, read back in local time as the same moment.
    const auto fixed = std::chrono::system_clock::from_time_t(1709294400);
    // The lambda holds a copy of the moment, so the clock does not depend on this function's
    // variables.
    Application::setClock([fixed] { return fixed; });
    eng::LocalDateTime t = Application::localNow();
    EXPECT_EQ(t.at, fixed);
    // Just the year is compared, because the day and hour depend on the machine's time zone while
    // the year of this moment is the same in all of them.
    EXPECT_EQ(t.year, 2024);
    // Reads the clock twice. The difference is exactly four hours only if it stands still between
    // the two calls.
    EXPECT_EQ(Application::now() + std::chrono::hours(4) - Application::now(), std::chrono::hours(4));
    Application::setSleepTimeout(eng::SleepTimeout::NeverSleep);
    Application::reset();
    EXPECT_EQ(Application::sleepTimeout(), eng::SleepTimeout::SystemSetting);
    // After the reset the clock runs again, so it no longer returns the scripted moment.
    EXPECT_NE(Application::now(), fixed);
}

} // namespace
