#pragma once
// The preference store: 32-bit ints under case-sensitive string keys, kept between runs.
// Reads pass their own default; every write is durable once it returns.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    virtual std::optional<int32_t> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, int32_t value) = 0;
    // Several values that belong together (a win's cash and unlocked level): a kill at
    // any moment leaves all of them stored or none.
    virtual void setMany(const std::vector<std::pair<std::string, int32_t>>& values) {
        for (const auto& [key, value] : values) set(key, value);
    }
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

// SQLite file (WAL, synchronous=FULL, one transaction per write). Its shape is checked
// before anything is written: a store that is corrupt, truncated or of another shape is
// moved aside (one error line names where) and a fresh one is used; another program's
// database is left alone, and the run keeps its settings in memory. One copy of the game
// writes a store at a time; a store that cannot be written (another copy has it, a
// read-only file or folder, a lock held by another program) is still read, and the run
// plays with its values and saves nothing, saying so in one line. A folder that cannot
// hold a store falls back to memory with one error line. Nothing here throws or crashes
// the game.
class SqlitePrefs : public PrefsBackend {
public:
    explicit SqlitePrefs(std::string path);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    std::optional<int32_t> get(const std::string& key) const override;
    void set(const std::string& key, int32_t value) override;
    void setMany(const std::vector<std::pair<std::string, int32_t>>& values) override;
    std::map<std::string, int32_t> all() const override { return cache_; }

    const std::string& path() const { return path_; }
    // False when nothing this run writes reaches the file.
    bool persistent() const { return db_ != nullptr; }
    // True when the values were read from the file but nothing will be written to it.
    bool readOnly() const { return readOnly_; }
    // Where a damaged store was moved, or empty.
    const std::string& movedAside() const { return movedAside_; }

private:
    class Claim;

    bool open();
    void close();
    bool write(const std::string& key, int32_t value);

    std::string path_;
    std::string movedAside_;
    ::sqlite3* db_ = nullptr;
    ::sqlite3_stmt* upsert_ = nullptr;
    std::shared_ptr<Claim> claim_;
    bool readOnly_ = false;
    std::map<std::string, int32_t> cache_;
};

// The process-wide store the game reads and writes.
class Prefs {
public:
    static int32_t getInt(const std::string& key, int32_t defaultValue);
    static void setInt(const std::string& key, int32_t value);
    // All of them or none, whatever happens to the process meanwhile.
    static void setInts(const std::vector<std::pair<std::string, int32_t>>& values);
    static std::map<std::string, int32_t> all();

    // Replaces the store; nullptr installs a fresh in-memory one.
    static void use(std::unique_ptr<PrefsBackend> backend);
    static PrefsBackend& backend();

    // "<data folder>/prefs.sqlite": $XDG_DATA_HOME/townplay or ~/.local/share/townplay.
    static std::string defaultPath();
};

} // namespace eng
