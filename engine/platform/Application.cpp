/*
 * Opens web addresses for the game, but only ones that a live WebAddress holds and that pass a
 * strict syntax check. Each WebAddress counts itself in a shared table, so an address stops being
 * openable when its last holder goes. openUrl checks the table and the syntax, then hands over to
 * the installed opener, which logs the address until another is set. The rest supplies a
 * replaceable clock and resets the simulated platform settings.
 */
#include "engine/platform/Application.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <map>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Maps each address to its number of holders. The transparent std::less<> lets a string_view be
// looked up without building a string.
std::map<std::string, int, std::less<>>& configured() {
    // Never destroyed: link holders torn down at exit still check out.
    static auto* held = new std::map<std::string, int, std::less<>>();
    return *held;
}

std::unique_ptr<UrlOpener>& opener() {
    static std::unique_ptr<UrlOpener> o = std::make_unique<LogOnlyOpener>();
    return o;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

} // namespace

// ---- addresses from scene data ----

WebAddress::WebAddress(std::string url) : url_(std::move(url)) { hold(); }
WebAddress::WebAddress(const WebAddress& o) : url_(o.url_) { hold(); }
WebAddress& WebAddress::operator=(const WebAddress& o) {
    if (this != &o) {
        // release and hold both work on url_, so the old count has to be given up before the copy
        // and the new one taken after it.
        release();
        url_ = o.url_;
        hold();
    }
    return *this;
}
WebAddress::~WebAddress() { release(); }

void WebAddress::hold() {
    if (!url_.empty()) ++configured()[url_];
}

void WebAddress::release() {
    if (url_.empty()) return;
    auto it = configured().find(url_);
    // With two holders the count is 2: the first release leaves 1, and the second erases the
    // entry.
    if (it != configured().end() && --it->second <= 0) configured().erase(it);
}

namespace {

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Letters, digits and '-' in dot-joined labels of 1 to 63, no label starting or ending
// with '-'.
bool isHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    size_t start = 0;
    // The <= gives a trailing dot its own empty label, which is refused: in "a." the second pass
    // starts at 2, the end of the text. For "a.com" start becomes 6, past the size of 5, and the
    // loop ends.
    while (start <= host.size()) {
        size_t end = host.find('.', start);
        if (end == std::string_view::npos) end = host.size();
        const std::string_view label = host.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (char c : label)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
        start = end + 1;
    }
    return true;
}

// "[" hex digits, ':' and '.' "]".
bool isIpv6Literal(std::string_view host) {
    // The shortest form accepted is "[::]". This checks characters and the presence of a colon,
    // not the grouping of the digits.
    if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
    for (char c : host.substr(1, host.size() - 2))
        if (!isHex(c) && c != ':' && c != '.') return false;
    return host.find(':') != std::string_view::npos;
}

bool isPort(std::string_view port) {
    // Five digits at most keeps stoi from overflowing; 99999 still parses and is refused by the
    // range below, as is 0.
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    const int n = std::stoi(std::string(port));
    return n > 0 && n <= 65535;
}

} // namespace

bool isPlainWebAddress(std::string_view url) {
    if (url.size() > 2000) return false;
    size_t start;
    if (startsWithNoCase(url, "https://"))
        start = 8;
    else if (startsWithNoCase(url, "http://"))
        start = 7;
    else
        return false;
    // With no path, query or fragment, npos is clamped to the end and the authority is the whole
    // remainder.
    const size_t authorityEnd = std::min(url.find_first_of("/?#", start), url.size());
    const std::string_view authority = url.substr(start, authorityEnd - start);
    // The host, and the port after the last ':' that is not inside an IPv6 address.
    const size_t colon = authority.rfind(':');
    // In "[::1]:8080" no ']' follows the last colon, so 8080 is the port. In "[::1]" one does, so
    // the colon is part of the address.
    const bool hasPort = colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos;
    const std::string_view host = hasPort ? authority.substr(0, colon) : authority;
    if (hasPort && !isPort(authority.substr(colon + 1))) return false;
    // Neither form allows '@', so a user name before the host is refused, although '@' may appear
    // later in the path.
    if (!isHostName(host) && !isIpv6Literal(host)) return false;
    // Characters not listed, among them spaces, quotes, backslashes, '&' and ';', are refused
    // after the host.
    static const std::string_view allowed = "-._~/?#=+,:@";
    for (size_t i = authorityEnd; i < url.size(); ++i) {
        const char c = url[i];
        if (std::isalnum(static_cast<unsigned char>(c)) || allowed.find(c) != std::string_view::npos) continue;
        // A '%' needs two hex digits after it: "%2F" passes even at the very end, "%2" does not.
        // Skipping 2 here and 1 in the loop steps over the whole escape.
        if (c == '%' && i + 2 < url.size() && isHex(url[i + 1]) && isHex(url[i + 2])) {
            i += 2;
            continue;
        }
        return false;
    }
    return true;
}

void FieldCodec<WebAddress>::read(const nlohmann::json& j, WebAddress& v, LoadContext& ctx) {
    if (!j.is_string()) ctx.fail("expected a web address");
    const std::string url = j.get<std::string>();
    // An empty string is allowed and stands for no address; it is never counted, so openUrl
    // refuses it.
    if (!url.empty() && !isPlainWebAddress(url)) ctx.fail("'" + url + "' is not a plain http or https address");
    v = WebAddress(url);
}

// ---- opening them ----

bool XdgOpen::open(const std::string& url, std::string& error) {
    // Everything the child needs is made before the fork.
    const char* const argv[] = {"xdg-open", url.c_str(), nullptr};
    const pid_t child = ::fork();
    if (child < 0) {
        error = "cannot start xdg-open";
        return false;
    }
    if (child == 0) {
        // The child starts the opener and leaves at once, so nothing waits on the
        // browser and no process is left unreaped.
        const pid_t opener = ::fork();
        if (opener == 0) {
            ::setsid();
            const int devnull = ::open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                ::dup2(devnull, 0);
                ::dup2(devnull, 1);
                ::dup2(devnull, 2);
            }
            ::execvp(argv[0], const_cast<char* const*>(argv));
            ::_exit(127);
        }
        ::_exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait before the child is reaped, so it is repeated.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The first child exits with 1 only when the second fork fails. Success therefore means the
    // opener process was started, not that a page was shown.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "cannot start xdg-open";
        return false;
    }
    return true;
}

bool LogOnlyOpener::open(const std::string& url, std::string&) {
    // Reports success, so openUrl returns true although no browser starts.
    Log::info("browser: open " + url);
    return true;
}

bool Application::isConfigured(std::string_view url) {
    return !url.empty() && configured().find(url) != configured().end();
}

bool Application::openUrl(std::string_view url) {
    // Both tests are needed: the WebAddress constructor counts whatever text it is given, and only
    // loading from scene data checks the syntax.
    if (!isConfigured(url) || !isPlainWebAddress(url)) {
        Log::error("browser: refused '" + std::string(url) + "': not an address the game configures");
        return false;
    }
    std::string error;
    if (!opener() || !opener()->open(std::string(url), error)) {
        Log::error("browser: " + (error.empty() ? std::string("no way to open addresses") : error));
        return false;
    }
    return true;
}

void Application::setUrlOpener(std::unique_ptr<UrlOpener> o) {
    // Null brings back the logging opener, so there is always one installed.
    opener() = o ? std::move(o) : std::make_unique<LogOnlyOpener>();
}

// ---- the clock ----

std::chrono::system_clock::time_point Application::now() {
    return clock_ ? clock_() : std::chrono::system_clock::now();
}

LocalDateTime Application::toLocal(std::chrono::system_clock::time_point t) {
    LocalDateTime out;
    out.at = t;
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    // If the conversion fails, the result carries the time point and default calendar fields.
    if (!::localtime_r(&tt, &tm)) return out;
    // The C struct counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    return out;
}

LocalDateTime Application::localNow() { return toLocal(now()); }

// The address counts are left alone, since they belong to WebAddress objects that may still be
// alive.
void Application::reset() {
    sleep_ = SleepTimeout::SystemSetting;
    store_ = RuntimePlatform::Android;
    reach_ = Reachability::ViaLocalAreaNetwork;
    clock_ = nullptr;
    setUrlOpener(nullptr);
}

} // namespace eng
