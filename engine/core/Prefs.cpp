#include "engine/core/Prefs.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace eng {

// ---- MemoryPrefs ----------------------------------------------------------------------------

std::optional<int32_t> MemoryPrefs::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryPrefs::set(const std::string& key, int32_t value) { values_[key] = value; }

// ---- SqlitePrefs ----------------------------------------------------------------------------

namespace {

namespace fs = std::filesystem;

// How long a write waits for another copy of the game holding the same file.
constexpr int kBusyTimeoutMs = 1000;

enum class Outcome { Ok, Damaged, Unusable };

// One try at opening the file and reading every row. On anything but Ok the connection is
// already closed again.
struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::map<std::string, int32_t> rows;
};

// Only the file's own contents count as damage. Anything else (no permission, disk full,
// another process holding a lock) says nothing about the store, so it is never moved aside.
Outcome classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Outcome::Damaged;
    default:
        return Outcome::Unusable;
    }
}

std::string sqliteError(sqlite3* db, int rc) {
    return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

Attempt fail(Attempt& a, Outcome outcome, std::string reason) {
    sqlite3_finalize(a.upsert);
    sqlite3_close_v2(a.db);
    Attempt out;
    out.outcome = outcome;
    out.reason = std::move(reason);
    return out;
}

Attempt failOn(Attempt& a, int rc) { return fail(a, classify(rc), sqliteError(a.db, rc)); }

// Runs a pragma and hands back its first column of the first row.
int pragma(sqlite3* db, const char* sql, std::string& firstRow) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            firstRow = text ? reinterpret_cast<const char*>(text) : "";
            first = false;
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Every check runs before the store is switched to WAL, so nothing is written into a file
// that then turns out to be damaged and gets moved aside.
Attempt attempt(const std::string& path) {
    Attempt a;
    int rc = sqlite3_open_v2(path.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) return failOn(a, rc);
    // SQLite quietly falls back to read-only when it may not write the file.
    if (sqlite3_db_readonly(a.db, "main") == 1)
        return fail(a, Outcome::Unusable, "the file is read-only");
    sqlite3_busy_timeout(a.db, kBusyTimeoutMs);

    std::string check;
    rc = pragma(a.db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return failOn(a, rc);
    if (check != "ok") return fail(a, Outcome::Damaged, "integrity check: " + check);

    rc = sqlite3_exec(a.db,
                      "CREATE TABLE IF NOT EXISTS prefs("
                      "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failOn(a, rc);

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(a.db, "SELECT key, value FROM prefs", -1, &select, nullptr);
    // A "prefs" table of some other shape cannot be ours.
    if (rc != SQLITE_OK) {
        Outcome o = (rc & 0xff) == SQLITE_ERROR ? Outcome::Damaged : classify(rc);
        return fail(a, o, "cannot read the table: " + sqliteError(a.db, rc));
    }
    std::string bad;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
            bad = "a key that is not text";
            break;
        }
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        if (sqlite3_column_type(select, 1) != SQLITE_INTEGER) {
            bad = "value of '" + key + "' is not an integer";
            break;
        }
        sqlite3_int64 v = sqlite3_column_int64(select, 1);
        if (v < INT32_MIN || v > INT32_MAX) {
            bad = "value of '" + key + "' is out of range: " + std::to_string(v);
            break;
        }
        a.rows[std::move(key)] = static_cast<int32_t>(v);
    }
    sqlite3_finalize(select);
    if (!bad.empty()) return fail(a, Outcome::Damaged, bad);
    if (rc != SQLITE_DONE) return failOn(a, rc);

    rc = sqlite3_prepare_v3(a.db,
                            "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &a.upsert, nullptr);
    // Fails when "key" is not unique in a foreign table.
    if (rc != SQLITE_OK) {
        Outcome o = (rc & 0xff) == SQLITE_ERROR ? Outcome::Damaged : classify(rc);
        return fail(a, o, "cannot write the table: " + sqliteError(a.db, rc));
    }

    std::string mode;
    rc = pragma(a.db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return failOn(a, rc);
    rc = sqlite3_exec(a.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failOn(a, rc);

    return a;
}

bool taken(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Moves the damaged file and its WAL/journal to "<path>.corrupt-<N>", never over an earlier one.
bool moveAside(const std::string& path, std::string& aside, std::string& error) {
    std::string candidate;
    for (int n = 1;; ++n) {
        candidate = path + ".corrupt-" + std::to_string(n);
        if (!taken(candidate) && !taken(candidate + "-wal") && !taken(candidate + "-journal"))
            break;
    }
    std::error_code ec;
    fs::rename(path, candidate, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    aside = candidate;
    // Left next to a fresh file, the old WAL would be replayed into it.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (!taken(path + suffix)) continue;
        fs::rename(path + suffix, candidate + suffix, ec);
        if (ec) fs::remove(path + suffix, ec);
    }
    fs::remove(path + "-shm", ec);
    return true;
}

} // namespace

SqlitePrefs::SqlitePrefs(std::string path) : path_(std::move(path)) { open(); }

SqlitePrefs::~SqlitePrefs() { close(); }

bool SqlitePrefs::open() {
    auto memoryOnly = [this](const std::string& why) {
        Log::error("prefs: cannot keep a store at '" + path_ + "' (" + why +
                   "); settings will not be saved this run");
        return false;
    };

    // SQLite would take "" as a throwaway temporary database.
    if (path_.empty()) return memoryOnly("no path given");
    std::error_code ec;
    const fs::path file(path_);
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) return memoryOnly("cannot create its folder: " + ec.message());
    if (fs::is_directory(file, ec)) return memoryOnly("the path is a folder");

    Attempt a = attempt(path_);
    if (a.outcome == Outcome::Unusable) return memoryOnly(a.reason);
    if (a.outcome == Outcome::Damaged) {
        std::string damage = a.reason;
        std::string aside, moveError;
        if (!moveAside(path_, aside, moveError))
            return memoryOnly("it is damaged (" + damage +
                              ") and could not be moved aside: " + moveError);
        movedAside_ = aside;
        a = attempt(path_);
        if (a.outcome != Outcome::Ok) {
            Log::error("prefs: the store at '" + path_ + "' was damaged (" + damage +
                       ") and was moved to '" + aside + "', but a fresh one could not be opened (" +
                       a.reason + "); settings will not be saved this run");
            return false;
        }
        Log::error("prefs: the store at '" + path_ + "' was damaged (" + damage +
                   "); moved it to '" + aside + "' and started a fresh one");
    }
    db_ = a.db;
    upsert_ = a.upsert;
    cache_ = std::move(a.rows);
    return true;
}

void SqlitePrefs::close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::optional<int32_t> SqlitePrefs::get(const std::string& key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return it->second;
}

void SqlitePrefs::set(const std::string& key, int32_t value) {
    // The game keeps the value for this run even if the disk refuses it.
    cache_[key] = value;
    if (!db_) return;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, value);
    // Autocommit: the write is its own transaction, synced before step returns.
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    if (rc != SQLITE_DONE)
        Log::error("prefs: could not save '" + key + "' to '" + path_ + "': " +
                   sqlite3_errmsg(db_));
}

// ---- Prefs ----------------------------------------------------------------------------------

namespace {
std::unique_ptr<PrefsBackend>& current() {
    static std::unique_ptr<PrefsBackend> backend = std::make_unique<MemoryPrefs>();
    return backend;
}
} // namespace

int32_t Prefs::getInt(const std::string& key, int32_t defaultValue) {
    return backend().get(key).value_or(defaultValue);
}

void Prefs::setInt(const std::string& key, int32_t value) { backend().set(key, value); }

std::map<std::string, int32_t> Prefs::all() { return backend().all(); }

void Prefs::use(std::unique_ptr<PrefsBackend> backend) {
    current() = backend ? std::move(backend) : std::make_unique<MemoryPrefs>();
}

PrefsBackend& Prefs::backend() { return *current(); }

std::string Prefs::defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/townplay/prefs.sqlite";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/townplay/prefs.sqlite";
    return "./townplay-prefs.sqlite";
}

} // namespace eng
