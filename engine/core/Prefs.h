#pragma once
// The preference store: 32-bit ints under case-sensitive string keys, kept between runs.
// Reads pass their own default; every write is durable once it returns.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    virtual std::optional<int32_t> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, int32_t value) = 0;
    // Every key and value, for the runner's dump.
    virtual std::map<std::string, int32_t> all() const = 0;
};

// Unit tests: nothing touches the disk.
class MemoryPrefs : public PrefsBackend {
public:
    std::optional<int32_t> get(const std::string& key) const override;
    void set(const std::string& key, int32_t value) override;
    std::map<std::string, int32_t> all() const override { return values_; }

private:
    std::map<std::string, int32_t> values_;
};

// SQLite file (WAL, synchronous=FULL, one transaction per write). A store that is
// corrupt, truncated or unreadable is moved aside (one error line names where) and a
// fresh one is used; a folder that cannot hold a store falls back to memory with one
// error line. Nothing here throws or crashes the game.
class SqlitePrefs : public PrefsBackend {
public:
    explicit SqlitePrefs(std::string path);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    std::optional<int32_t> get(const std::string& key) const override;
    void set(const std::string& key, int32_t value) override;
    std::map<std::string, int32_t> all() const override { return cache_; }

    const std::string& path() const { return path_; }
    // False when the store could not be opened and lives in memory only.
    bool persistent() const { return db_ != nullptr; }
    // Where a damaged store was moved, or empty.
    const std::string& movedAside() const { return movedAside_; }

private:
    bool open();
    void close();

    std::string path_;
    std::string movedAside_;
    ::sqlite3* db_ = nullptr;
    ::sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, int32_t> cache_;
};

// The process-wide store the game reads and writes.
class Prefs {
public:
    static int32_t getInt(const std::string& key, int32_t defaultValue);
    static void setInt(const std::string& key, int32_t value);
    static std::map<std::string, int32_t> all();

    // Replaces the store; nullptr installs a fresh in-memory one.
    static void use(std::unique_ptr<PrefsBackend> backend);
    static PrefsBackend& backend();

    // "<data folder>/prefs.sqlite": $XDG_DATA_HOME/townplay or ~/.local/share/townplay.
    static std::string defaultPath();
};

} // namespace eng
