// The preference store: values, keys, damaged, foreign and unusable files, stores the
// game may read but not write, and writes that must survive the game being killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

using testing_support::TempDir;

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Builds a store by hand, the way another program (or an old build) might have left it.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// The first page of a table or index (pages are 4096 bytes, counted from 1).
int pageOf(const fs::path& file, const char* name) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = ?1", -1, &stmt,
                       nullptr);
    sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
    int page = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_GT(page, 1) << name;
    return page;
}

void writeManyKeys(const fs::path& file) {
    SqlitePrefs p(file.string());
    for (int i = 0; i < 150; ++i) p.set("key" + std::to_string(i), i * 1000);
}

// Every folder and file under dir, with file contents.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        std::string rel = fs::relative(e.path(), dir).string();
        out[rel] = e.is_directory() ? std::string("<folder>") : readBytes(e.path());
    }
    return out;
}

// True when chmod does not keep this user out of a folder (root).
bool canWriteInto(const fs::path& folder) {
    fs::path probe = folder / "probe";
    bool wrote = static_cast<bool>(std::ofstream(probe));
    std::error_code ec;
    fs::remove(probe, ec);
    return wrote;
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setEnabled(true); }
    TempDir dir;
};

// ---- values and keys, for both backends ---------------------------------------------------

struct BackendCase {
    const char* name;
    std::function<std::unique_ptr<PrefsBackend>(const fs::path& dir)> make;
};

void PrintTo(const BackendCase& c, std::ostream* os) { *os << c.name; }

class Backends : public ::testing::TestWithParam<BackendCase> {
protected:
    TempDir dir;
};

const std::map<std::string, int32_t> kValues = {
    {"volume", 3},
    {"Volume", -1},
    {"VOLUME", 0},
    {"min", INT32_MIN},
    {"max", INT32_MAX},
    {"", 42},
    {"it's; DROP TABLE prefs;--", 5},
    {"ключ", -123456},
};

TEST_P(Backends, MissingKeysReadAsNothing) {
    auto prefs = GetParam().make(dir.path());
    EXPECT_EQ(prefs->get("volume"), std::nullopt);
    EXPECT_TRUE(prefs->all().empty());
    prefs->set("volume", 1);
    EXPECT_EQ(prefs->get("volum"), std::nullopt);
    EXPECT_EQ(prefs->get("volume "), std::nullopt);
}

TEST_P(Backends, KeepsEveryValueUnderItsExactKey) {
    auto prefs = GetParam().make(dir.path());
    prefs->set("volume", 99); // overwritten below: the last write wins
    for (const auto& [k, v] : kValues) prefs->set(k, v);
    for (const auto& [k, v] : kValues) EXPECT_EQ(prefs->get(k), v) << "key '" << k << "'";
    EXPECT_EQ(prefs->all(), kValues);
}

TEST_P(Backends, SeveralValuesAtOnceAreStoredInOrder) {
    auto prefs = GetParam().make(dir.path());
    prefs->setMany({{"Cash", 1500}, {"UnlockedLevel", 1}, {"Cash", 2500}});
    prefs->setMany({});
    EXPECT_EQ(prefs->all(), (std::map<std::string, int32_t>{{"Cash", 2500}, {"UnlockedLevel", 1}}));
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, Backends,
    ::testing::Values(
        BackendCase{"Memory", [](const fs::path&) { return std::make_unique<MemoryPrefs>(); }},
        BackendCase{"Sqlite",
                    [](const fs::path& d) {
                        return std::make_unique<SqlitePrefs>((d / "prefs.sqlite").string());
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the file between runs ----------------------------------------------------------------

TEST_F(PrefsTest, SqliteValuesSurviveReopenInANewFolder) {
    const std::string file = (dir / "not" / "yet" / "there" / "prefs.sqlite").string();
    LogCapture log;
    {
        SqlitePrefs p(file);
        ASSERT_TRUE(p.persistent());
        p.set("volume", 99);
        for (const auto& [k, v] : kValues) p.set(k, v);
    }
    SqlitePrefs again(file);
    EXPECT_TRUE(again.persistent());
    EXPECT_EQ(again.all(), kValues);
    EXPECT_TRUE(again.movedAside().empty());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

TEST_F(PrefsTest, FailedWriteLogsOneLineEachAndKeepsTheValueForThisRun) {
    const fs::path file = dir / "prefs.sqlite";
    SqlitePrefs p(file.string());
    ASSERT_TRUE(p.persistent());
    p.set("volume", 1);
    runSql(file, "DROP TABLE prefs"); // the file changes under the game's feet

    LogCapture log;
    p.set("cash", 250);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.contains("cash"));
    EXPECT_EQ(p.get("cash"), 250);
    EXPECT_EQ(p.get("volume"), 1);

    p.set("cash", 300);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(p.get("cash"), 300);

    // A write of several values fails as one, with one line naming them.
    p.setMany({{"cash", 400}, {"level", 2}});
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains("'cash', 'level'")) << log.lines()[2].text;
    EXPECT_EQ(p.get("level"), 2);
}

// ---- damaged stores -----------------------------------------------------------------------

struct DamageCase {
    const char* name;
    void (*damage)(const fs::path& file);
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedStore : public PrefsTest, public ::testing::WithParamInterface<DamageCase> {};

const DamageCase kDamage[] = {
    {"TruncatedToHalf",
     [](const fs::path& f) {
         writeManyKeys(f);
         fs::resize_file(f, fs::file_size(f) / 2);
     }},
    // The rows still read fine; only the integrity check sees the broken key index.
    {"KeyIndexOverwritten",
     [](const fs::path& f) {
         writeManyKeys(f);
         const size_t page = static_cast<size_t>(pageOf(f, "sqlite_autoindex_prefs_1"));
         std::string bytes = readBytes(f);
         ASSERT_GE(bytes.size(), page * 4096);
         std::fill(bytes.begin() + (page - 1) * 4096 + 8, bytes.begin() + page * 4096, '\xff');
         writeBytes(f, bytes);
     }},
    {"RandomBytes",
     [](const fs::path& f) {
         std::mt19937 rng(7);
         std::string bytes(16384, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         writeBytes(f, bytes);
     }},
    {"TextFile", [](const fs::path& f) { writeBytes(f, "volume=3\nmusic=on\n"); }},
    {"TextValue",
     [](const fs::path& f) {
         runSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                   "INSERT INTO prefs VALUES('volume', 3), ('music', 'loud');");
     }},
    {"ValueBeyondInt32",
     [](const fs::path& f) {
         runSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                   "INSERT INTO prefs VALUES('volume', 3), ('cash', 2147483648);");
     }},
    {"TableOfAnotherShape",
     [](const fs::path& f) {
         runSql(f, "CREATE TABLE prefs(name TEXT, amount REAL);"
                   "INSERT INTO prefs VALUES('volume', 0.5);");
     }},
    {"KeysNotUnique",
     [](const fs::path& f) {
         runSql(f, "CREATE TABLE prefs(key TEXT, value INTEGER);"
                   "INSERT INTO prefs VALUES('volume', 3), ('volume', 4);");
     }},
    // Shapes that read fine but would refuse every write the game makes.
    {"ExtraNotNullColumn",
     [](const fs::path& f) {
         runSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL, note TEXT NOT NULL);"
                   "INSERT INTO prefs VALUES('volume', 3, 'x');");
     }},
    {"TriggerThatRaises",
     [](const fs::path& f) {
         runSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                   "INSERT INTO prefs VALUES('volume', 3);"
                   "CREATE TRIGGER no_writes BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;");
     }},
    {"CheckOnTheValue",
     [](const fs::path& f) {
         runSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL CHECK(value < 5));"
                   "INSERT INTO prefs VALUES('volume', 3);");
     }},
};

TEST_P(DamagedStore, IsMovedAsideWithOneErrorLineAndAFreshStoreWorks) {
    const fs::path file = dir / "prefs.sqlite";
    GetParam().damage(file);
    const std::string damagedBytes = readBytes(file);
    const std::string aside = file.string() + ".corrupt-1";

    LogCapture log;
    {
        SqlitePrefs p(file.string());
        EXPECT_TRUE(p.persistent());
        EXPECT_EQ(p.movedAside(), aside);
        EXPECT_TRUE(p.all().empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.contains(aside)) << log.lines()[0].text;
        p.set("volume", 9);
    }
    // Moved as it was, not rewritten or deleted.
    EXPECT_EQ(readBytes(aside), damagedBytes);

    log.clear();
    SqlitePrefs again(file.string());
    EXPECT_TRUE(again.movedAside().empty());
    EXPECT_EQ(again.all(), (std::map<std::string, int32_t>{{"volume", 9}}));
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Prefs, DamagedStore, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, ALaterDamagedStoreDoesNotOverwriteAnEarlierCopy) {
    const fs::path file = dir / "prefs.sqlite";
    const std::string first = file.string() + ".corrupt-1";
    const std::string second = file.string() + ".corrupt-2";

    writeBytes(file, "first broken store");
    EXPECT_EQ(SqlitePrefs(file.string()).movedAside(), first);
    writeBytes(file, "second broken store");
    LogCapture log;
    EXPECT_EQ(SqlitePrefs(file.string()).movedAside(), second);

    EXPECT_EQ(log.count(second), 1);
    EXPECT_EQ(readBytes(first), "first broken store");
    EXPECT_EQ(readBytes(second), "second broken store");
}

// A database of another program (--prefs pointed at the wrong file) is neither moved
// nor written into: not even a table of ours is added.
TEST_F(PrefsTest, AnotherProgramsDatabaseIsLeftAsItIs) {
    const fs::path file = dir / "music.db";
    runSql(file, "CREATE TABLE songs(title TEXT, plays INTEGER); INSERT INTO songs VALUES('Intro', 3);");
    const auto before = snapshot(dir.path());

    LogCapture log;
    {
        SqlitePrefs p(file.string());
        EXPECT_FALSE(p.persistent());
        EXPECT_FALSE(p.readOnly());
        EXPECT_TRUE(p.movedAside().empty());
        EXPECT_TRUE(p.all().empty());
        p.set("volume", 2);
        EXPECT_EQ(p.get("volume"), 2) << "the run keeps its settings in memory";
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(file.string()));
    EXPECT_TRUE(log.contains("songs")) << log.lines()[0].text;
    EXPECT_EQ(snapshot(dir.path()), before);
}

// ---- stores that can be read but not written ------------------------------------------------

struct HeldCase {
    const char* name;
    // Makes the store at `file` unwritable; the returned function gives it back.
    std::function<std::function<void()>(const fs::path& file)> hold;
    const char* says;  // in the one log line
    bool needsNonRoot; // chmod does not keep root out
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class StoreThatCannotBeWritten : public PrefsTest, public ::testing::WithParamInterface<HeldCase> {};

const HeldCase kHeld[] = {
    // Another program holding the file is no sign of damage: the store must be left alone.
    {"LockedByAnotherProgram",
     [](const fs::path& file) -> std::function<void()> {
         sqlite3* other = nullptr;
         sqlite3_open(file.c_str(), &other);
         EXPECT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                   SQLITE_OK);
         return [other] {
             sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
             sqlite3_close(other);
         };
     },
     "nothing will be saved", false},
    {"HeldByAnotherCopyOfTheGame",
     [](const fs::path& file) -> std::function<void()> {
         auto holder = std::make_shared<testing_support::Child>(
             testing_support::spawnChild({PREFS_WRITER_PATH, file.string(), "hold"}));
         EXPECT_TRUE(testing_support::readUntil(*holder, "holding\n")) << holder->output;
         return [holder] {
             const int status = testing_support::finish(*holder, SIGTERM);
             EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << " " << holder->output;
         };
     },
     "another copy of the game", false},
    {"ReadOnlyFile",
     [](const fs::path& file) -> std::function<void()> {
         fs::permissions(file, fs::perms(0444));
         return [file] { fs::permissions(file, fs::perms(0644)); };
     },
     "read-only", true},
    {"ReadOnlyFolder",
     [](const fs::path& file) -> std::function<void()> {
         fs::permissions(file.parent_path(), fs::perms(0555));
         return [file] { fs::permissions(file.parent_path(), fs::perms::owner_all); };
     },
     "nothing will be saved", true},
};

// The player's cash and progress are still there: the run plays with them, says in one
// line that nothing will be saved, and leaves the file as it was.
TEST_P(StoreThatCannotBeWritten, IsReadAndLeftAlone) {
    fs::create_directory(dir / "store");
    const fs::path file = dir / "store" / "prefs.sqlite";
    const std::map<std::string, int32_t> player = {{"Cash", 2700}, {"UnlockedLevel", 4}, {"hairpref", 2}};
    {
        SqlitePrefs p(file.string());
        for (const auto& [k, v] : player) p.set(k, v);
    }
    if (GetParam().needsNonRoot && getuid() == 0) GTEST_SKIP() << "root writes read-only files and folders";
    const std::string before = readBytes(file);
    auto giveBack = GetParam().hold(file);
    {
        LogCapture log;
        SqlitePrefs p(file.string());
        EXPECT_FALSE(p.persistent());
        EXPECT_TRUE(p.readOnly());
        EXPECT_TRUE(p.movedAside().empty());
        EXPECT_EQ(p.all(), player);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.contains(file.string())) << log.lines()[0].text;
        EXPECT_TRUE(log.contains(GetParam().says)) << log.lines()[0].text;
        EXPECT_TRUE(log.contains("nothing will be saved")) << log.lines()[0].text;
        p.set("Cash", 3700);
        EXPECT_EQ(p.get("Cash"), 3700);
        EXPECT_EQ(log.lines().size(), 1u) << "writes kept in memory are not errors";
    }
    giveBack();
    // The file as it was (SQLite may leave its empty WAL beside it), and nothing moved aside.
    EXPECT_TRUE(readBytes(file) == before);
    for (const auto& [name, bytes] : snapshot(dir / "store")) EXPECT_EQ(name.find("corrupt"), std::string::npos);
    SqlitePrefs again(file.string());
    EXPECT_TRUE(again.persistent());
    EXPECT_EQ(again.all(), player);
}

INSTANTIATE_TEST_SUITE_P(Prefs, StoreThatCannotBeWritten, ::testing::ValuesIn(kHeld),
                         [](const auto& info) { return std::string(info.param.name); });

// Two copies of the game on one store: the first writes it, the second plays without
// saving, so no win of the first is overwritten by the second's older balance.
TEST_F(PrefsTest, OneCopyOfTheGameWritesAStoreAtATime) {
    const fs::path file = dir / "prefs.sqlite";
    SqlitePrefs first(file.string());
    ASSERT_TRUE(first.persistent());
    first.set("Cash", 700);
    {
        LogCapture log;
        auto second = testing_support::spawnChild({PREFS_WRITER_PATH, file.string(), "hold"}, true);
        testing_support::readUntil(second, "holding");
        testing_support::finish(second, SIGTERM);
        EXPECT_NE(second.output.find("another copy of the game"), std::string::npos) << second.output;
        EXPECT_NE(second.output.find("not holding"), std::string::npos) << second.output;
    }
    first.set("Cash", 1700);
    // Within one process every store object on the file shares the claim.
    SqlitePrefs alsoHere(file.string());
    EXPECT_TRUE(alsoHere.persistent());
    EXPECT_EQ(alsoHere.get("Cash"), 1700);
}

// ---- folders that cannot hold a store -----------------------------------------------------

struct UnusableCase {
    const char* name;
    fs::path (*prepare)(const fs::path& dir); // returns the store's path
    bool lockFolder;                          // chmod the store's folder to 0555 afterwards
};

void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }

class UnusableFolder : public PrefsTest, public ::testing::WithParamInterface<UnusableCase> {};

const UnusableCase kUnusable[] = {
    {"ParentIsAFile",
     [](const fs::path& d) {
         writeBytes(d / "notes", "not a folder");
         return d / "notes" / "townplay" / "prefs.sqlite";
     },
     false},
    {"PathIsAFolder",
     [](const fs::path& d) {
         fs::create_directories(d / "prefs.sqlite" / "inside");
         return d / "prefs.sqlite";
     },
     false},
    {"ReadOnlyFolder",
     [](const fs::path& d) {
         fs::create_directory(d / "ro");
         return d / "ro" / "prefs.sqlite";
     },
     true},
    {"ReadOnlyFolderHoldingAStore",
     [](const fs::path& d) {
         fs::create_directory(d / "ro");
         SqlitePrefs((d / "ro" / "prefs.sqlite").string()).set("volume", 1);
         return d / "ro" / "prefs.sqlite";
     },
     true},
};

TEST_P(UnusableFolder, RunsInMemoryWithOneErrorLineAndTouchesNothing) {
    const fs::path file = GetParam().prepare(dir.path());
    if (GetParam().lockFolder) {
        fs::permissions(file.parent_path(), fs::perms(0555));
        if (canWriteInto(file.parent_path()))
            GTEST_SKIP() << "this user can write into a read-only folder";
    }
    const auto before = snapshot(dir.path());

    LogCapture log;
    SqlitePrefs p(file.string());
    EXPECT_FALSE(p.persistent());
    EXPECT_TRUE(p.movedAside().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.contains(file.string())) << log.lines()[0].text;

    p.set("volume", 4);
    p.set("volume", 5);
    EXPECT_EQ(p.get("volume"), 5);
    EXPECT_EQ(p.all(), (std::map<std::string, int32_t>{{"volume", 5}}));
    EXPECT_EQ(log.lines().size(), 1u) << "writes in memory are not errors";
    EXPECT_EQ(snapshot(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Prefs, UnusableFolder, ::testing::ValuesIn(kUnusable),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the process-wide store ---------------------------------------------------------------

TEST_F(PrefsTest, FacadeReadsAndWritesWhicheverStoreIsInUse) {
    const std::string file = (dir / "prefs.sqlite").string();
    Prefs::use(nullptr);
    EXPECT_EQ(Prefs::getInt("cash", 5), 5);
    Prefs::setInt("cash", 10);
    EXPECT_EQ(Prefs::getInt("cash", 5), 10);
    EXPECT_EQ(Prefs::all(), (std::map<std::string, int32_t>{{"cash", 10}}));

    Prefs::use(std::make_unique<SqlitePrefs>(file));
    EXPECT_EQ(Prefs::getInt("cash", -1), -1);
    Prefs::setInt("cash", 11);

    Prefs::use(nullptr); // a fresh memory store, not the one from before
    EXPECT_EQ(Prefs::getInt("cash", -1), -1);

    Prefs::use(std::make_unique<SqlitePrefs>(file));
    EXPECT_EQ(Prefs::getInt("cash", -1), 11);
    Prefs::use(nullptr);
}

struct PathCase {
    const char* name;
    const char* xdgDataHome; // nullptr: unset
    const char* home;
    const char* expected;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class DefaultPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(DefaultPath, FollowsTheDataFolderVariables) {
    struct Restore {
        const char* name;
        std::optional<std::string> old;
        explicit Restore(const char* n) : name(n) {
            if (const char* v = getenv(n)) old = v;
        }
        ~Restore() { old ? setenv(name, old->c_str(), 1) : unsetenv(name); }
    } xdg("XDG_DATA_HOME"), home("HOME");
    auto put = [](const char* name, const char* v) { v ? setenv(name, v, 1) : unsetenv(name); };
    put("XDG_DATA_HOME", GetParam().xdgDataHome);
    put("HOME", GetParam().home);
    EXPECT_EQ(Prefs::defaultPath(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, DefaultPath,
    ::testing::Values(PathCase{"Xdg", "/data", "/home/p", "/data/townplay/prefs.sqlite"},
                      PathCase{"EmptyXdg", "", "/home/p",
                               "/home/p/.local/share/townplay/prefs.sqlite"},
                      PathCase{"NoXdg", nullptr, "/home/p",
                               "/home/p/.local/share/townplay/prefs.sqlite"},
                      PathCase{"Nothing", nullptr, nullptr, "./townplay-prefs.sqlite"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- durability -----------------------------------------------------------------------------

// The last complete line; a half-written one was never acknowledged.
std::optional<int32_t> lastAcknowledged(const std::string& out) {
    size_t end = out.rfind('\n');
    if (end == std::string::npos || end == 0) return std::nullopt;
    size_t begin = out.rfind('\n', end - 1);
    begin = begin == std::string::npos ? 0 : begin + 1;
    return static_cast<int32_t>(std::stol(out.substr(begin, end - begin)));
}

std::string slot(int32_t i) { return "k" + std::to_string(i % 500); }

class Sigkill : public PrefsTest, public ::testing::WithParamInterface<bool> {};

// false: the writer stores its slot and then "last" as two writes; true: "last" first and
// then the slot, as one write of both.
TEST_P(Sigkill, AcknowledgedWritesSurviveIt) {
    const bool together = GetParam();
    const fs::path file = dir / "prefs.sqlite";
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> pauseUs(0, 6000);
    int32_t stored = -1; // the "last" the store holds after the previous round

    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int32_t start = stored + 1;
        std::vector<std::string> args = {PREFS_WRITER_PATH, file.string(), std::to_string(start)};
        if (together) args.push_back("together");
        testing_support::Child w = testing_support::spawnChild(args);
        ASSERT_GT(w.pid, 0) << "cannot start " << PREFS_WRITER_PATH;

        // Every other round waits for a first acknowledgement so the kill lands mid-write;
        // the others may kill the writer while it is still opening the store.
        if (round % 2 == 0) {
            EXPECT_TRUE(testing_support::readUntil(w, "\n")) << "the writer stopped before writing";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pauseUs(rng)));
        const int status = testing_support::finish(w, SIGKILL);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended on its own, status " << status;

        const int32_t acked = lastAcknowledged(w.output).value_or(start - 1);
        ASSERT_GE(acked, start - 1);

        LogCapture log;
        SqlitePrefs p(file.string());
        ASSERT_TRUE(p.persistent());
        ASSERT_TRUE(p.movedAside().empty());
        EXPECT_TRUE(log.lines().empty());

        const int32_t last = p.get("last").value_or(-1);
        // At most the one pair after the last acknowledgement can have landed unannounced.
        ASSERT_GE(last, acked);
        ASSERT_LE(last, acked + 1);
        // The run of values is gapless, so each of the newest writes holds its own i. Written
        // one by one, only 499 of them: a half-finished pair may already have moved the slot
        // of last - 499 ahead. Written together, no pair is ever half-finished.
        int wrong = 0;
        for (int32_t i = std::max(0, last - (together ? 499 : 498)); i <= last; ++i)
            if (p.get(slot(i)) != i) ++wrong;
        ASSERT_EQ(wrong, 0) << "slots behind last=" << last;
        stored = last;
    }
    // Each waiting round acknowledged at least one pair.
    EXPECT_GE(stored, 29);
}

INSTANTIATE_TEST_SUITE_P(Prefs, Sigkill, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Together" : "OneByOne"); });

} // namespace
