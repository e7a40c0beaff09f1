/*
 * Stores each event as a row of a SQLite table and falls back to a vector in memory when there is
 * no usable file or a write fails. The uploader's cycle is oldest(), then delivered() with the
 * same batch; the sequence numbers in it say which events to remove and which store holds them.
 * db_ and insert_ are set and cleared together, so a non-null db_ means the insert statement is
 * ready. Both stores are trimmed after an append, dropping the oldest events first.
 */
#include "game/services/analytics/AnalyticsOutbox.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace game {

namespace fs = std::filesystem;

namespace {
// Events kept in memory follow every event of the file.
constexpr int64_t kFirstMemorySeq = int64_t(1) << 62;

// Run as one script at open. AUTOINCREMENT keeps SQLite from reusing the number of a deleted row,
// so an old batch cannot remove a newer event. FULL syncs the log at each commit, which lets an
// event just appended survive a power cut. The closing count discards its result; it reads the
// table so that damage can show here, while open() can still replace the file.
constexpr const char* kSchema = "PRAGMA journal_mode=WAL;"
                                "PRAGMA synchronous=FULL;"
                                "CREATE TABLE IF NOT EXISTS outbox ("
                                " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
                                " kind TEXT NOT NULL,"
                                " id TEXT NOT NULL,"
                                " status TEXT NOT NULL DEFAULT '');"
                                "SELECT count(*) FROM outbox;";

// The low byte holds the primary code, so extended codes match too: 267 & 0xff is 11,
// SQLITE_CORRUPT.
bool damaged(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

// SQLite returns null for a NULL column, and building a std::string from null is undefined. The
// copy is needed as well, because the column's memory lasts only until the next step.
std::string text(sqlite3_stmt* s, int col) {
    const unsigned char* t = sqlite3_column_text(s, col);
    return t ? reinterpret_cast<const char*>(t) : "";
}
} // namespace

AnalyticsOutbox::AnalyticsOutbox(std::string path, size_t maxWaiting)
    : path_(std::move(path)), maxWaiting_(maxWaiting) {
    // With no path db_ stays null, which sends every event to memory_. A failed open() ends in the
    // same state.
    if (path_.empty()) return;
    if (open()) return;
    eng::Log::error("analytics outbox '" + path_ + "' cannot be used; events are kept in memory this run");
}

AnalyticsOutbox::~AnalyticsOutbox() { close(); }

// The statement goes before its connection. Both SQLite calls accept null, so this also cleans up
// a half-finished open() and may run twice.
void AnalyticsOutbox::close() {
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool AnalyticsOutbox::open() {
    std::error_code ec;
    fs::path p(path_);
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    // The second attempt happens only after a damaged file was moved away. Other failures, such as
    // a folder that cannot be written, give up at once and leave the file alone.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK) {
            // Waits up to 1000 ms for another connection's lock before a statement fails as busy.
            sqlite3_busy_timeout(db_, 1000);
            rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
        }
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db_, "INSERT INTO outbox(kind, id, status) VALUES(?, ?, ?)", -1, &insert_, nullptr);
        if (rc == SQLITE_OK) {
            trim(); // an outbox left large by an older build
            return true;
        }
        // sqlite3_open_v2 can leave a handle even when it fails, so it is released here, and
        // before the file is renamed.
        close();
        if (!damaged(rc) || attempt > 0) return false;
        // Not a database we can read: keep it for a look later, start a fresh one.
        movedAside_ = path_ + ".damaged";
        // Only the latest damaged file is kept. Passing `ec` keeps these file calls from throwing
        // on an error.
        fs::remove(movedAside_, ec);
        fs::rename(path_, movedAside_, ec);
        // These two belong to the file just moved; left behind, they would be paired with the
        // fresh database.
        fs::remove(path_ + "-wal", ec);
        fs::remove(path_ + "-shm", ec);
        eng::Log::error("analytics outbox '" + path_ + "' was damaged; moved to '" + movedAside_ + "'");
    }
    return false;
}

void AnalyticsOutbox::append(const AnalyticsEvent& e) {
    if (db_) {
        sqlite3_reset(insert_);
        sqlite3_bind_text(insert_, 1, e.kind.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 2, e.id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 3, e.status.c_str(), -1, SQLITE_TRANSIENT);
        const bool stored = sqlite3_step(insert_) == SQLITE_DONE;
        sqlite3_reset(insert_);
        if (stored) {
            trim();
            return;
        }
        eng::Log::error(std::string("analytics outbox write failed: ") + sqlite3_errmsg(db_));
    }
    // Reached with no database or after a failed insert, so a refused write still keeps the event.
    // Numbers start at kFirstMemorySeq + 1, far above row numbers.
    memory_.push_back({kFirstMemorySeq + nextMemorySeq_++, e});
    trim();
}

// Each store is cut to maxWaiting_ separately. With a limit of 3 and rows 1 to 4, the inner select
// keeps 4, 3 and 2, and row 1 is deleted.
void AnalyticsOutbox::trim() {
    if (db_)
        sqlite3_exec(db_,
                     ("DELETE FROM outbox WHERE seq NOT IN (SELECT seq FROM outbox ORDER BY seq DESC LIMIT " +
                      std::to_string(maxWaiting_) + ")")
                         .c_str(),
                     nullptr, nullptr, nullptr);
    if (memory_.size() > maxWaiting_)
        memory_.erase(memory_.begin(), memory_.begin() + static_cast<long>(memory_.size() - maxWaiting_));
}

std::vector<WaitingEvent> AnalyticsOutbox::oldest(size_t limit) const {
    std::vector<WaitingEvent> out;
    if (db_ && limit > 0) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT seq, kind, id, status FROM outbox ORDER BY seq LIMIT ?", -1, &s, nullptr) ==
            SQLITE_OK) {
            // all() passes SIZE_MAX, which does not fit SQLite's signed 64-bit integer, hence the
            // cap.
            sqlite3_bind_int64(s, 1, static_cast<sqlite3_int64>(std::min<size_t>(limit, INT64_MAX)));
            while (sqlite3_step(s) == SQLITE_ROW)
                out.push_back({sqlite3_column_int64(s, 0), {text(s, 1), text(s, 2), text(s, 3)}});
        }
        sqlite3_finalize(s);
    }
    // Memory only fills the room left: with a limit of 5 and 3 rows in the file, at most 2 come
    // from here.
    for (size_t i = 0; i < memory_.size() && out.size() < limit; ++i) out.push_back(memory_[i]);
    return out;
}

void AnalyticsOutbox::delivered(const std::vector<WaitingEvent>& batch) {
    if (db_) {
        sqlite3_stmt* del = nullptr;
        // One transaction makes the whole batch a single commit instead of a disk sync per row.
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        if (sqlite3_prepare_v2(db_, "DELETE FROM outbox WHERE seq = ?", -1, &del, nullptr) == SQLITE_OK)
            for (const WaitingEvent& w : batch) {
                // Such an event has no row in the file; the erase_if at the end removes it.
                if (w.seq >= kFirstMemorySeq) continue;
                sqlite3_bind_int64(del, 1, w.seq);
                sqlite3_step(del);
                // A statement must be reset before it can be bound again for the next row.
                sqlite3_reset(del);
            }
        sqlite3_finalize(del);
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            // Kept for the next try: an event delivered twice beats one lost.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            eng::Log::error(std::string("analytics outbox: delivered events not taken out: ") + sqlite3_errmsg(db_));
        }
    }
    std::erase_if(memory_, [&](const WaitingEvent& m) {
        for (const WaitingEvent& w : batch)
            if (w.seq == m.seq) return true;
        return false;
    });
}

std::vector<AnalyticsEvent> AnalyticsOutbox::all() const {
    std::vector<AnalyticsEvent> out;
    for (const WaitingEvent& w : oldest(SIZE_MAX)) out.push_back(w.event);
    return out;
}

} // namespace game
