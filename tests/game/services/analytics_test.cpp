// The analytics emitter: event ids, the outbox that survives restarts, the tracking
// question on iOS, and the one-instance rule.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Dump.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/services/RegisterServices.h"
#include "game/services/analytics/GAScript.h"
#include "game/services/analytics/LocalAnalytics.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Tests advance by this fixed step, so results depend on the number of frames run and not on real
// time.
constexpr float kDt = 1.0f / 60.0f;

// A scratch folder for one test. Its name contains the running test's name, so it can only be
// built inside a test body, and tests in one run don't share files. Declare it before whatever
// opens a file in it: locals are destroyed in reverse order, so the file is closed before the
// folder is deleted.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() /
               ("analytics-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An outbox file left by a run that never reached the destructor would add its events to
        // this test's lists.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        // With an error code, a failed removal is reported here instead of thrown; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A scene with the emitter over our analytics service.
struct World {
    // Owns the service and the scene's objects. The two pointers below are borrowed and are valid
    // only as long as those live.
    eng::Runtime rt;
    LocalAnalytics* analytics;
    GAScript* ga = nullptr;
    explicit World(LocalAnalytics::Setup setup = {}) {
        // The scene text names component types by string, so the types must be registered before
        // the scene is loaded.
        eng::registerCore(eng::Registry::instance());
        registerServices(eng::Registry::instance());
        // Added before the load, so the service with this test's setup is in place when the
        // emitter is created.
        analytics = rt.addService(std::make_unique<LocalAnalytics>(setup));
        rt.addSceneSource("Splash", R"({"objects":[{"name":"GA","components":[{"type":"GAScript"}]},
                                                    {"name":"After"}]})");
        EXPECT_TRUE(rt.loadSceneNow("Splash"));
        // The instance is set by the load itself, with no frame needed. Since the first emitter
        // keeps the role, a World must be gone before the next one is built, or this could return
        // the other World's emitter.
        ga = GAScript::Instance.get();
    }
};

TEST(Analytics, EventIds) {
    struct Case {
        int mode, level;
        const char* status;
        const char* id;
    };
    // Numbers go into the id as they are, without padding or clamping: mode -1 with level 10 gives
    // mode_-1:level_10. The status is appended unchanged.
    for (const Case& c :
         {Case{0, 3, "started", "mode_0:level_3:started"}, Case{12, 0, "failed", "mode_12:level_0:failed"},
          Case{0, 9, "cleared", "mode_0:level_9:cleared"}, Case{-1, 10, "x", "mode_-1:level_10:x"}})
        EXPECT_EQ(GAScript::Form(c.mode, c.level, c.status), c.id);

    // No frame is run in this half, so the events must be recorded during the call, before the
    // emitter has had its first frame.
    World w;
    w.ga->LogLevelStarted(0, 3);
    w.ga->LogLevelCompleted(0, 3);
    w.ga->LogLevelFailed(0, 4);
    w.ga->GA_Event_Call(GA_EventType::Start, "Level 5");
    w.ga->GA_Event_Call(GA_EventType::Complete, "Level 5");
    w.ga->GA_Event_Call(GA_EventType::Fail, "Level 6");
    // Values outside the three known types must leave no trace, which is why eight calls give only
    // six expected events.
    w.ga->GA_Event_Call(static_cast<GA_EventType>(3), "never");
    w.ga->GA_Event_Call(static_cast<GA_EventType>(-1), "never");
    // Level events carry their outcome inside the id, where completed becomes "cleared".
    // Progression events keep the label as the id and put the outcome in the third field.
    const std::vector<AnalyticsEvent> expected = {
        {"custom", "mode_0:level_3:started", ""}, {"custom", "mode_0:level_3:cleared", ""},
        {"custom", "mode_0:level_4:failed", ""},  {"progression", "Level 5", "start"},
        {"progression", "Level 5", "complete"},   {"progression", "Level 6", "fail"},
    };
    EXPECT_EQ(w.analytics->sent(), expected);
    EXPECT_EQ(w.analytics->outbox().all(), expected);
    nlohmann::json dump = eng::dumpState(w.rt)["analytics"];
    ASSERT_EQ(dump.size(), expected.size());
    // An event without a status has no status key in the dump. The comparison covers the whole
    // object, so an empty key would fail it.
    EXPECT_EQ(dump[0], (nlohmann::json{{"kind", "custom"}, {"id", "mode_0:level_3:started"}}));
    EXPECT_EQ(dump[3], (nlohmann::json{{"kind", "progression"}, {"id", "Level 5"}, {"status", "start"}}));
}

TEST(Analytics, OutboxSurvivesARestartAndKeepsTheOrder) {
    TempDir dir;
    const std::string file = (dir.path / "analytics.sqlite").string();
    {
        // The inner block is the first run. Its World is destroyed at the closing brace, so
        // whatever the second World finds must have come from the file.
        World w({file});
        w.ga->LogLevelStarted(0, 0);
        w.ga->LogLevelFailed(0, 0);
        EXPECT_TRUE(w.analytics->outbox().persistent());
    }
    World again({file});
    again.ga->LogLevelStarted(0, 1);
    EXPECT_EQ(again.analytics->sent().size(), 1u); // this run's events only
    const std::vector<AnalyticsEvent> all = {{"custom", "mode_0:level_0:started", ""},
                                             {"custom", "mode_0:level_0:failed", ""},
                                             {"custom", "mode_0:level_1:started", ""}};
    // The two events of the first run come before the new one: loading the file and appending to
    // it must keep one order across runs.
    EXPECT_EQ(again.analytics->outbox().all(), all);
}

// A player who is never online must not grow the file run after run: the newest
// events wait, the oldest go.
TEST(Analytics, TheOutboxKeepsTheNewestEventsAndNoMore) {
    TempDir dir;
    const std::string file = (dir.path / "analytics.sqlite").string();
    const size_t cap = 20; // the game keeps AnalyticsOutbox::kMaxWaiting
    // Both kinds of storage have to apply the same cap.
    for (const std::string& where : {file, std::string()}) {
        SCOPED_TRACE(where.empty() ? "in memory" : "in a file");
        AnalyticsOutbox box(where, cap);
        // Thirty events, e0 to e29, go into an outbox for twenty, so e0 to e9 are dropped and e10
        // becomes the oldest.
        for (size_t i = 0; i < cap + 10; ++i) box.append({"custom", "e" + std::to_string(i), ""});
        const auto all = box.all();
        ASSERT_EQ(all.size(), cap);
        EXPECT_EQ(all.front().id, "e10");
        EXPECT_EQ(all.back().id, "e" + std::to_string(cap + 9));
    }
    // Opened again with the default cap, the file still holds twenty, so the older events were
    // removed from the file and not only from a list in memory.
    EXPECT_EQ(AnalyticsOutbox(file).all().size(), cap);
    // A file grown larger (by an earlier build) is cut down when it is opened.
    EXPECT_EQ(AnalyticsOutbox(file, 5).all().front().id, "e" + std::to_string(cap + 5));
}

// What the uploader takes leaves the outbox, in the file as well; what it refuses, or
// what waits while the internet is not reachable, stays for later.
TEST(Analytics, DeliveredEventsLeaveTheOutbox) {
    TempDir dir;
    const std::string file = (dir.path / "analytics.sqlite").string();
    std::vector<std::vector<AnalyticsEvent>> uploads;
    // Captured by reference, so the test can change the uploader's verdict while the World is
    // running. The World holds a copy of the setup and is destroyed before these locals.
    bool accept = false;
    LocalAnalytics::Setup s{file};
    // Batches are recorded even when refused, so the upload counts below are attempts and not
    // deliveries.
    s.uploader = [&](const std::vector<AnalyticsEvent>& events) {
        uploads.push_back(events);
        return accept;
    };
    // Reachability is process-wide state. It is reset here and again at the end, so that no other
    // test inherits the offline setting.
    eng::Application::reset();
    {
        World w(s);
        w.rt.frame(kDt); // the emitter starts
        for (int level = 0; level < 60; ++level) w.ga->LogLevelStarted(0, level);
        w.rt.frame(kDt);
        // A frame makes one attempt with one batch, even with sixty events waiting.
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_EQ(uploads[0].size(), LocalAnalytics::kUploadBatch);
        EXPECT_EQ(uploads[0].front().id, "mode_0:level_0:started");
        EXPECT_EQ(w.analytics->outbox().all().size(), 60u) << "refused: still waiting";

        eng::Application::setInternetReachability(eng::Reachability::NotReachable);
        // The uploader would now accept, so only the missing connection can hold the events back.
        accept = true;
        w.rt.frame(kDt);
        EXPECT_EQ(uploads.size(), 1u) << "nothing is handed over offline";

        eng::Application::setInternetReachability(eng::Reachability::ViaCarrierData);
        // One batch leaves per frame: fifty of the sixty, then the last ten. With the refused
        // attempt that makes three uploads.
        w.rt.frame(kDt);
        w.rt.frame(kDt);
        ASSERT_EQ(uploads.size(), 3u);
        EXPECT_EQ(uploads[2].size(), 10u);
        EXPECT_EQ(uploads[2].back().id, "mode_0:level_59:started");
        EXPECT_TRUE(w.analytics->outbox().all().empty());
        EXPECT_EQ(w.analytics->sent().size(), 60u) << "this run's list is not the outbox";
        // An empty outbox must not call the uploader with an empty batch.
        w.rt.frame(kDt);
        EXPECT_EQ(uploads.size(), 3u);
    }
    eng::Application::reset();
    EXPECT_TRUE(AnalyticsOutbox(file).all().empty());
}

TEST(Analytics, DamagedOutboxIsMovedAsideWithOneLineAndTheGameGoesOn) {
    TempDir dir;
    const std::string file = (dir.path / "analytics.sqlite").string();
    {
        std::ofstream junk(file, std::ios::binary);
        // These bytes do not begin with the header of an SQLite database, so the file cannot be
        // opened as one.
        junk << std::string(4096, 'x');
    }
    // Capturing starts before the outbox is built, because the line is logged while it opens the
    // file.
    eng::LogCapture log;
    AnalyticsOutbox box(file);
    EXPECT_EQ(log.lines().size(), 1u);
    // The damaged file was moved away, so a fresh one can take its place and events are still kept
    // on disk.
    EXPECT_TRUE(box.persistent());
    EXPECT_TRUE(fs::exists(box.movedAside()));
    box.append({"custom", "mode_0:level_0:started", ""});
    EXPECT_EQ(box.all().size(), 1u);

    // A folder that cannot hold a file keeps the events in memory.
    const std::string blocked = (dir.path / "file-not-folder").string();
    // A plain file stands where the path needs a folder, so creating the outbox fails without any
    // change to permissions. The temporary stream closes at the end of the statement.
    std::ofstream(blocked) << "x";
    AnalyticsOutbox memory(blocked + "/analytics.sqlite");
    EXPECT_FALSE(memory.persistent());
    memory.append({"custom", "a", ""});
    EXPECT_EQ(memory.all().size(), 1u);
}

TEST(Analytics, OutboxLivesNextToThePreferenceFile) {
    TempDir dir;
    eng::Prefs::use(std::make_unique<eng::SqlitePrefs>((dir.path / "player.sqlite").string()));
    // The extra part goes before the extension, in the same folder, so preferences and events
    // never share a file.
    EXPECT_EQ(LocalAnalytics::outboxPathForPrefs(), (dir.path / "player.analytics.sqlite").string());
    // The preference store is global. Replacing it also lets go of the file before TempDir deletes
    // the folder.
    eng::Prefs::use(nullptr);
    EXPECT_EQ(LocalAnalytics::outboxPathForPrefs(), "");
}

TEST(Analytics, OnIosEveryTrackingAnswerStartsAnalyticsOnTheNextFrame) {
    // A refusal counts as an answer too: what starts analytics is that the question was answered,
    // not how.
    for (TrackingStatus answer : {TrackingStatus::NotDetermined, TrackingStatus::Restricted, TrackingStatus::Denied,
                                  TrackingStatus::Authorized}) {
        SCOPED_TRACE(trackingName(answer));
        LocalAnalytics::Setup s;
        s.platform = DevicePlatform::IOS;
        s.trackingAnswer = answer;
        World w(s);
        w.rt.frame(kDt); // the emitter starts and asks
        EXPECT_EQ(w.analytics->trackingRequests(), 1);
        EXPECT_FALSE(w.analytics->initialized());
        w.rt.frame(kDt);
        EXPECT_EQ(w.analytics->trackingStatus(), answer);
        EXPECT_TRUE(w.analytics->initialized());
    }
}

TEST(Analytics, ElsewhereAnalyticsStartsAtOnceWithoutTheQuestion) {
    for (DevicePlatform p : {DevicePlatform::Desktop, DevicePlatform::Android}) {
        LocalAnalytics::Setup s;
        s.platform = p;
        World w(s);
        w.rt.frame(kDt);
        EXPECT_TRUE(w.analytics->initialized());
        EXPECT_EQ(w.analytics->trackingRequests(), 0);
    }
}

TEST(Analytics, AnswerForAnEmitterThatIsGoneIsDropped) {
    LocalAnalytics::Setup s;
    s.platform = DevicePlatform::IOS;
    World w(s);
    w.rt.frame(kDt);
    // The object is destroyed between question and answer, so w.ga must not be used after this
    // line.
    w.rt.destroyNow(w.ga->object()); // gone before the answer comes
    w.rt.frame(kDt);
    // The service still records the answer, but starting analytics was up to the emitter, so
    // nothing is initialised.
    EXPECT_EQ(w.analytics->trackingStatus(), TrackingStatus::Authorized);
    EXPECT_FALSE(w.analytics->initialized());
}

TEST(Analytics, FirstEmitterIsTheInstanceAndEveryCopySurvivesLoads) {
    World w;
    w.rt.frame(kDt);
    EXPECT_NE(w.rt.find("After"), nullptr);
    EXPECT_TRUE(w.rt.find("After")->activeInHierarchy());
    w.rt.addSceneSource("Menu", R"({"objects":[{"name":"GA2","components":[{"type":"GAScript"}]}]})");
    // The second emitter neither replaces the instance nor is destroyed as a duplicate.
    ASSERT_TRUE(w.rt.loadSceneNow("Menu"));
    w.rt.frame(kDt);
    w.rt.addSceneSource("Level", R"({"objects":[]})");
    ASSERT_TRUE(w.rt.loadSceneNow("Level"));
    w.rt.frame(kDt);
    EXPECT_EQ(GAScript::Instance.get(), w.ga);
    ASSERT_NE(w.rt.find("GA"), nullptr);
    ASSERT_NE(w.rt.find("GA2"), nullptr);
    // An ordinary object goes with its scene, which shows that the loads really unload and that
    // the emitters survive by their own doing.
    EXPECT_EQ(w.rt.find("After"), nullptr);
    w.ga->LogLevelStarted(0, 2);
    // Two emitters are alive, yet one call must give one event.
    EXPECT_EQ(w.analytics->sent().size(), 1u);
}

} // namespace
