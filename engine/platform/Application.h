#pragma once
// What the game asks of the device it runs on: open a web address in the browser,
// keep the screen awake, which platform this is, the local clock, and whether the
// internet is reachable. Process-wide, like Time; tests script every part.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h" // FieldCodec.h needs it complete
#include "engine/core/FieldCodec.h"

namespace eng {

// A web address taken from scene data. Only scene data makes one (its reader checks
// it is a plain http or https address); while one exists, that address counts as
// configured, so the browser opens exactly the addresses the scenes hold.
class WebAddress {
public:
    WebAddress() = default;
    WebAddress(const WebAddress& o);
    WebAddress& operator=(const WebAddress& o);
    ~WebAddress();

    const std::string& url() const { return url_; }
    bool empty() const { return url_.empty(); }

private:
    friend struct FieldCodec<WebAddress>;
    explicit WebAddress(std::string url);
    void hold();
    void release();
    std::string url_;
};

template <>
struct FieldCodec<WebAddress> {
    static void read(const nlohmann::json& j, WebAddress& v, LoadContext& ctx);
    static nlohmann::json write(const WebAddress& v) { return v.url(); }
};

// A plain http(s) address, at most 2000 long: "http://" or "https://", a host name
// (labels of letters, digits and '-', at most 63 long, neither starting nor ending with
// '-', joined by dots) or an IPv6 address in brackets, an optional port, then a path,
// query and fragment of letters, digits, "-._~/?#=+,:@" and %XX escapes only. No user
// name, and nothing a shell would act on ($, `, ;, &, |, quotes, parentheses, spaces):
// some browser launchers hand the address on through a shell.
bool isPlainWebAddress(std::string_view url);

// Hands an address to the desktop's browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const std::string& url, std::string& error) = 0;
};

// xdg-open, started with the address as its one argument (no shell in between).
class XdgOpen : public UrlOpener {
public:
    bool open(const std::string& url, std::string& error) override;
};

// Writes the address to the log instead (headless runs and tests).
class LogOnlyOpener : public UrlOpener {
public:
    bool open(const std::string& url, std::string& error) override;
};

enum class RuntimePlatform { Desktop, Android, IPhone };
enum class Reachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };
enum class SleepTimeout { SystemSetting, NeverSleep };

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::chrono::system_clock::time_point at;
};

class Application {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // ---- the browser ----
    // Opens `url` when it is one of the addresses the loaded scenes configure; any
    // other address is refused with a log line. True when the browser was asked.
    static bool openUrl(std::string_view url);
    static bool openUrl(const WebAddress& address) { return openUrl(address.url()); }
    static bool isConfigured(std::string_view url);
    // The default opener only logs; the desktop runner installs XdgOpen.
    static void setUrlOpener(std::unique_ptr<UrlOpener> opener);

    // ---- the screen ----
    static void setSleepTimeout(SleepTimeout t) { sleep_ = t; }
    static SleepTimeout sleepTimeout() { return sleep_; }

    // ---- who we are ----
    // The desktop build reports itself; ad and analytics code asks storePlatform(),
    // which is Android unless told otherwise.
    static RuntimePlatform platform() { return RuntimePlatform::Desktop; }
    static RuntimePlatform storePlatform() { return store_; }
    static void setStorePlatform(RuntimePlatform p) { store_ = p; }
    static bool isMobilePlatform() { return false; }

    // ---- the clock ----
    static std::chrono::system_clock::time_point now();
    static LocalDateTime localNow();
    static LocalDateTime toLocal(std::chrono::system_clock::time_point t);
    // Tests: a clock of their own (nullptr: the real one).
    static void setClock(Clock c) { clock_ = std::move(c); }

    // ---- the network ----
    static Reachability internetReachability() { return reach_; }
    static void setInternetReachability(Reachability r) { reach_ = r; }

    // Everything back to its start (tests).
    static void reset();

private:
    static inline SleepTimeout sleep_ = SleepTimeout::SystemSetting;
    static inline RuntimePlatform store_ = RuntimePlatform::Android;
    static inline Reachability reach_ = Reachability::ViaLocalAreaNetwork;
    static inline Clock clock_;
};

} // namespace eng
