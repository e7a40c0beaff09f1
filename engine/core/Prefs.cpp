#include "engine/core/Prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>
#include <vector>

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

// How long a write waits for another program holding the same file.
constexpr int kBusyTimeoutMs = 1000;
// How long a store that cannot be written is waited for before it is read as it lies.
constexpr int kReadOnlyBusyTimeoutMs = 200;

// The one table a store of ours holds, as SQLite keeps its text.
constexpr const char* kCreateTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

// Damaged: the file's own contents are broken, or it is a store of some other shape
// that would make writes fail; it is moved aside. Foreign: another program's database
// (no "prefs" table, but tables of its own); it is left alone. Unusable: nothing about
// the file itself (no permission, a full disk, a lock held by another program).
enum class Outcome { Ok, Damaged, Foreign, Unusable };

// One try at opening the file and reading every row. On anything but Ok the connection is
// already closed again; `rows` may still hold what was read.
struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::map<std::string, int32_t> rows;
    bool rowsRead = false;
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
    out.rows = std::move(a.rows);
    out.rowsRead = a.rowsRead;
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

std::string column(sqlite3_stmt* stmt, int i) {
    const unsigned char* text = sqlite3_column_text(stmt, i);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, i)))
                : std::string();
}

// Lower case, without blanks: the same table however its text was spaced.
std::string squeezed(const std::string& sql) {
    std::string out;
    for (char c : sql)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

enum class Shape { Empty, Ours, NotOurs, Foreign };

// What the file holds, from its schema alone, before a single row is read or written:
// nothing yet, exactly our table, a "prefs" table of another shape (or with triggers,
// views or indexes of its own, any of which can make a write fail), or another
// program's tables.
int inspect(sqlite3* db, Shape& shape, std::string& why) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool ours = false;
    std::vector<std::string> extra, otherTables;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::string type = column(stmt, 0), name = column(stmt, 1), sql = column(stmt, 2);
        if (type == "table" && name == "prefs") {
            if (squeezed(sql) == squeezed(kCreateTable))
                ours = true;
            else
                extra.push_back("a prefs table of another shape");
        } else if (name.rfind("sqlite_", 0) == 0) {
            continue; // SQLite's own: the key index, statistics
        } else if (type == "table") {
            otherTables.push_back(name);
        } else {
            extra.push_back("a " + type + " '" + name + "'");
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return rc;
    if (!otherTables.empty() && !ours) {
        shape = Shape::Foreign;
        why = "it holds another program's tables ('" + otherTables.front() + "'";
        why += otherTables.size() > 1 ? " and " + std::to_string(otherTables.size() - 1) + " more)" : ")";
    } else if (!otherTables.empty() || !extra.empty()) {
        shape = Shape::NotOurs;
        why = "not a store of this game: " + (extra.empty() ? "a table '" + otherTables.front() + "'" : extra.front());
    } else {
        shape = ours ? Shape::Ours : Shape::Empty;
    }
    return SQLITE_OK;
}

// Every row of our table; false with the reason when one is not a key and an int.
int readRows(sqlite3* db, std::map<std::string, int32_t>& rows, std::string& bad) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
            bad = "a key that is not text";
            break;
        }
        std::string key = column(select, 0);
        if (sqlite3_column_type(select, 1) != SQLITE_INTEGER) {
            bad = "value of '" + key + "' is not an integer";
            break;
        }
        sqlite3_int64 v = sqlite3_column_int64(select, 1);
        if (v < INT32_MIN || v > INT32_MAX) {
            bad = "value of '" + key + "' is out of range: " + std::to_string(v);
            break;
        }
        rows[std::move(key)] = static_cast<int32_t>(v);
    }
    sqlite3_finalize(select);
    if (!bad.empty()) return SQLITE_OK;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The checks and reads shared by both ways of opening: the file is sound, holds our
// table (or nothing yet), and every row reads.
Attempt examine(Attempt& a, Shape& shape) {
    std::string check;
    int rc = pragma(a.db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return failOn(a, rc);
    if (check != "ok") return fail(a, Outcome::Damaged, "integrity check: " + check);
    std::string why;
    rc = inspect(a.db, shape, why);
    if (rc != SQLITE_OK) return failOn(a, rc);
    if (shape == Shape::Foreign) return fail(a, Outcome::Foreign, why);
    if (shape == Shape::NotOurs) return fail(a, Outcome::Damaged, why);
    if (shape == Shape::Ours) {
        std::string bad;
        rc = readRows(a.db, a.rows, bad);
        if (rc != SQLITE_OK) return failOn(a, rc);
        if (!bad.empty()) {
            a.rows.clear();
            return fail(a, Outcome::Damaged, bad);
        }
    }
    a.rowsRead = true;
    return std::move(a);
}

// Every check runs before the store is written at all (table, WAL), so nothing is written
// into a file that then turns out to be damaged, or is someone else's. `own` is asked
// just before the first write: a store another copy of the game writes is only read.
Attempt attempt(const std::string& path, const std::function<bool(std::string&)>& own) {
    Attempt a;
    int rc = sqlite3_open_v2(path.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failOn(a, rc);
    // SQLite quietly falls back to read-only when it may not write the file.
    if (sqlite3_db_readonly(a.db, "main") == 1) return fail(a, Outcome::Unusable, "the file is read-only");
    sqlite3_busy_timeout(a.db, kBusyTimeoutMs);

    Shape shape = Shape::Empty;
    a = examine(a, shape);
    if (a.outcome != Outcome::Ok) return a;

    std::string held;
    if (!own(held)) return fail(a, Outcome::Unusable, held);
    if (shape == Shape::Empty) {
        rc = sqlite3_exec(a.db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failOn(a, rc);
    }
    rc = sqlite3_prepare_v3(a.db,
                            "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &a.upsert, nullptr);
    if (rc != SQLITE_OK) return failOn(a, rc);

    std::string mode;
    rc = pragma(a.db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return failOn(a, rc);
    rc = sqlite3_exec(a.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failOn(a, rc);

    return a;
}

// The store as it lies, for a run that cannot write it: first as SQLite reads it (with
// the latest writes in its WAL), then, if that is refused (a read-only folder, a lock
// held for writing), straight from the main file without taking any lock.
Attempt readAsItLies(const std::string& path) {
    Attempt last;
    for (const char* how : {"?mode=ro", "?immutable=1"}) {
        Attempt a;
        std::string uri = "file:";
        std::error_code ec;
        for (char c : fs::absolute(path, ec).string()) {
            // The few characters a file URI gives a meaning to.
            if (c == '?' || c == '#' || c == '%')
                uri += c == '?' ? "%3f" : c == '#' ? "%23" : "%25";
            else
                uri += c;
        }
        uri += how;
        int rc = sqlite3_open_v2(uri.c_str(), &a.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            last = failOn(a, rc);
            continue;
        }
        sqlite3_busy_timeout(a.db, kReadOnlyBusyTimeoutMs);
        Shape shape = Shape::Empty;
        a = examine(a, shape);
        sqlite3_close_v2(a.db);
        a.db = nullptr;
        if (a.outcome == Outcome::Ok) return a;
        last = std::move(a);
        if (last.outcome != Outcome::Unusable) break; // what it holds will not change
    }
    return last;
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

// One copy of the game writes a store. The claim is a lock on a file beside it
// ("<store>.lock"), which the system lets go of when the process ends, however it ends.
// Within one process every store object on the same file shares the claim.
class SqlitePrefs::Claim {
public:
    static std::shared_ptr<Claim> take(const std::string& storePath, std::string& why) {
        std::error_code ec;
        const std::string path = fs::absolute(storePath + ".lock", ec).lexically_normal().string();
        static std::map<std::string, std::weak_ptr<Claim>> held;
        if (auto c = held[path].lock()) return c;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            why = "cannot make its lock file: " + std::string(std::strerror(errno));
            return nullptr;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            ::close(fd);
            why = e == EWOULDBLOCK ? "another copy of the game is using it"
                                   : "cannot lock it: " + std::string(std::strerror(e));
            return nullptr;
        }
        auto c = std::shared_ptr<Claim>(new Claim(fd));
        held[path] = c;
        return c;
    }
    ~Claim() { ::close(fd_); }
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;

private:
    explicit Claim(int fd) : fd_(fd) {}
    int fd_;
};

SqlitePrefs::SqlitePrefs(std::string path) : path_(std::move(path)) { open(); }

SqlitePrefs::~SqlitePrefs() { close(); }

bool SqlitePrefs::open() {
    // Either way this run writes nothing, so it leaves the store to another copy.
    auto memoryOnly = [this](const std::string& why) {
        claim_.reset();
        Log::error("prefs: cannot keep a store at '" + path_ + "' (" + why +
                   "); settings will not be saved this run");
        return false;
    };
    // The player's values are still there: play with them, and say that nothing is kept.
    auto readOnlyRun = [this, &memoryOnly](std::string why, Attempt& a) {
        if (!a.rowsRead) a = readAsItLies(path_);
        if (!a.rowsRead) {
            std::error_code ec;
            if (!fs::exists(path_, ec)) return memoryOnly(why);
            return memoryOnly(why + "; it cannot be read either: " + a.reason);
        }
        claim_.reset();
        cache_ = std::move(a.rows);
        readOnly_ = true;
        Log::error("prefs: cannot save to the store at '" + path_ + "' (" + why +
                   "); playing with the values it holds, but nothing will be saved this run");
        return false;
    };
    auto own = [this](std::string& why) {
        if (!claim_) claim_ = Claim::take(path_, why);
        return claim_ != nullptr;
    };

    // SQLite would take "" as a throwaway temporary database.
    if (path_.empty()) return memoryOnly("no path given");
    std::error_code ec;
    const fs::path file(path_);
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) return memoryOnly("cannot create its folder: " + ec.message());
    if (fs::is_directory(file, ec)) return memoryOnly("the path is a folder");

    Attempt a = attempt(path_, own);
    if (a.outcome == Outcome::Unusable) return readOnlyRun(a.reason, a);
    if (a.outcome == Outcome::Foreign) {
        claim_.reset();
        Log::error("prefs: the file at '" + path_ + "' is not a store of this game (" + a.reason +
                   "); it is left as it is, and settings will not be saved this run");
        return false;
    }
    if (a.outcome == Outcome::Damaged) {
        const std::string damage = a.reason;
        // Moving a store aside is a write: not while another copy of the game uses it.
        std::string held;
        if (!own(held)) {
            Attempt none;
            return readOnlyRun("it is damaged (" + damage + ") and " + held, none);
        }
        std::string aside, moveError;
        if (!moveAside(path_, aside, moveError))
            return memoryOnly("it is damaged (" + damage + ") and could not be moved aside: " + moveError);
        movedAside_ = aside;
        a = attempt(path_, own);
        if (a.outcome != Outcome::Ok) {
            claim_.reset();
            Log::error("prefs: the store at '" + path_ + "' was damaged (" + damage + ") and was moved to '" + aside +
                       "', but a fresh one could not be opened (" + a.reason +
                       "); settings will not be saved this run");
            return false;
        }
        Log::error("prefs: the store at '" + path_ + "' was damaged (" + damage + "); moved it to '" + aside +
                   "' and started a fresh one");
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
    claim_.reset();
}

std::optional<int32_t> SqlitePrefs::get(const std::string& key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return it->second;
}

bool SqlitePrefs::write(const std::string& key, int32_t value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, value);
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    return rc == SQLITE_DONE;
}

void SqlitePrefs::set(const std::string& key, int32_t value) {
    // The game keeps the value for this run even if the disk refuses it.
    cache_[key] = value;
    if (!db_) return;
    // Autocommit: the write is its own transaction, synced before step returns.
    if (!write(key, value))
        Log::error("prefs: could not save '" + key + "' to '" + path_ + "': " + sqlite3_errmsg(db_));
}

void SqlitePrefs::setMany(const std::vector<std::pair<std::string, int32_t>>& values) {
    for (const auto& [key, value] : values) cache_[key] = value;
    if (!db_ || values.empty()) return;
    // One transaction: a kill at any moment leaves all of them or none.
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    std::string failed;
    for (size_t i = 0; ok && i < values.size(); ++i)
        if (!write(values[i].first, values[i].second)) {
            ok = false;
            failed = values[i].first;
        }
    if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) return;
    const std::string why = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    std::string keys;
    for (const auto& [key, value] : values) keys += (keys.empty() ? "'" : ", '") + key + "'";
    Log::error("prefs: could not save " + keys + " to '" + path_ + "': " + why);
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

void Prefs::setInts(const std::vector<std::pair<std::string, int32_t>>& values) { backend().setMany(values); }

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
