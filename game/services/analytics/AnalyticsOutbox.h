#pragma once
// The analytics events waiting to be uploaded, kept in a small SQLite file of their
// own so that they survive restarts (and a crash right after an event was sent). A
// damaged file is moved aside and a fresh one used; a folder that cannot hold one
// keeps the events in memory. Either way one error line says so and the game goes on.
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace game {

struct AnalyticsEvent {
    std::string kind;   // "custom" or "progression"
    std::string id;     // the event id (progression: the event name)
    std::string status; // progression: "start", "complete" or "fail"; custom: empty
    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsOutbox {
public:
    // An empty path keeps the events in memory only.
    explicit AnalyticsOutbox(std::string path);
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    void append(const AnalyticsEvent& e);
    // Everything waiting, oldest first (earlier runs included).
    std::vector<AnalyticsEvent> all() const;
    bool persistent() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    const std::string& movedAside() const { return movedAside_; }

private:
    bool open();
    void close();

    std::string path_, movedAside_;
    ::sqlite3* db_ = nullptr;
    ::sqlite3_stmt* insert_ = nullptr;
    std::vector<AnalyticsEvent> memory_; // used when there is no file
};

} // namespace game
