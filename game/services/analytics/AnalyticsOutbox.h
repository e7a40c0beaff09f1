#pragma once
// The analytics events waiting to be uploaded, kept in a small SQLite file of their
// own so that they survive restarts (and a crash right after an event was sent). Events
// the uploader has delivered are taken out, and at most kMaxWaiting wait: past that the
// oldest go, so the file never grows without bound (a player who is never online). A
// damaged file is moved aside and a fresh one used; a folder that cannot hold one
// keeps the events in memory. Either way one error line says so and the game goes on.
#include <cstddef>
#include <cstdint>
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

// An event in the outbox, with its place in the order events were sent.
struct WaitingEvent {
    int64_t seq = 0;
    AnalyticsEvent event;
};

class AnalyticsOutbox {
public:
    static constexpr size_t kMaxWaiting = 1000;

    // An empty path keeps the events in memory only.
    explicit AnalyticsOutbox(std::string path, size_t maxWaiting = kMaxWaiting);
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    void append(const AnalyticsEvent& e);
    // Everything waiting, oldest first (earlier runs included).
    std::vector<AnalyticsEvent> all() const;
    // The oldest `limit` waiting events.
    std::vector<WaitingEvent> oldest(size_t limit) const;
    // The uploader has these events: they leave the outbox.
    void delivered(const std::vector<WaitingEvent>& batch);
    bool persistent() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    const std::string& movedAside() const { return movedAside_; }

private:
    bool open();
    void close();
    // Keeps the newest maxWaiting_ events.
    void trim();

    std::string path_, movedAside_;
    ::sqlite3* db_ = nullptr;
    ::sqlite3_stmt* insert_ = nullptr;
    std::vector<WaitingEvent> memory_; // used when there is no file (or it refused a write)
    int64_t nextMemorySeq_ = 1;
    size_t maxWaiting_;
};

} // namespace game
