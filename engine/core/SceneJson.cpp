/*
 * Parses scene text into JSON, spreading large scenes over several threads. A light scan cuts the
 * top-level "objects" list into one span per element, the rest is parsed with an empty list in its
 * place, and the elements parsed by the workers are then moved in. Small texts, few elements or an
 * unexpected shape go to the ordinary parser, as does a failure in any part.
 */
#include "engine/core/SceneJson.h"

#include <future>
#include <thread>
#include <vector>

namespace eng {

using nlohmann::json;

namespace {

constexpr size_t kParallelFrom = 256 * 1024; // smaller files are not worth the threads

// A cursor that finds where values end without checking that they are valid. The views it yields
// point into `t`, so the text must outlive them.
struct Scanner {
    std::string_view t;
    size_t i = 0;

    void ws() {
        while (i < t.size() && (t[i] == ' ' || t[i] == '\n' || t[i] == '\r' || t[i] == '\t')) ++i;
    }
    bool string(std::string_view* out) {
        if (i >= t.size() || t[i] != '"') return false;
        size_t start = ++i;
        while (i < t.size() && t[i] != '"') i += t[i] == '\\' ? 2 : 1;
        if (i >= t.size()) return false;
        if (out) *out = t.substr(start, i - start);
        ++i;
        return true;
    }
    // Skips one value of any kind; the plain parser judges its contents later.
    bool value() {
        if (i >= t.size()) return false;
        if (t[i] == '"') return string(nullptr);
        if (t[i] == '{' || t[i] == '[') {
            int depth = 0;
            while (i < t.size()) {
                char c = t[i];
                if (c == '"') {
                    if (!string(nullptr)) return false;
                    continue;
                }
                if (c == '{' || c == '[') ++depth;
                if (c == '}' || c == ']') {
                    if (--depth == 0) {
                        ++i;
                        return true;
                    }
                }
                ++i;
            }
            return false;
        }
        while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' && t[i] != ' ' && t[i] != '\n' &&
               t[i] != '\r' && t[i] != '\t')
            ++i;
        return true;
    }
};

// Finds the spans of the elements of the top-level "objects" list, and where the
// list itself starts and ends. False when the text does not have that plain shape.
bool splitObjects(std::string_view text, size_t& listStart, size_t& listEnd, std::vector<std::string_view>& items) {
    Scanner s{text};
    s.ws();
    if (s.i >= text.size() || text[s.i] != '{') return false;
    ++s.i;
    int found = 0;
    for (;;) {
        s.ws();
        if (s.i < text.size() && text[s.i] == '}') break;
        std::string_view key;
        if (!s.string(&key)) return false;
        s.ws();
        if (s.i >= text.size() || text[s.i] != ':') return false;
        ++s.i;
        s.ws();
        if (key == "objects") {
            // A second "objects" key is refused, since one pair of offsets can't describe two
            // lists.
            if (++found > 1 || s.i >= text.size() || text[s.i] != '[') return false;
            listStart = s.i++;
            for (;;) {
                s.ws();
                if (s.i < text.size() && text[s.i] == ']') break;
                size_t start = s.i;
                if (!s.value()) return false;
                items.push_back(text.substr(start, s.i - start));
                s.ws();
                if (s.i < text.size() && text[s.i] == ',') {
                    ++s.i;
                    continue;
                }
                if (s.i < text.size() && text[s.i] == ']') break;
                return false;
            }
            // listEnd is just past the bracket. For {"v":1,"objects":[{},{}]} listStart is 17 and
            // listEnd 24.
            listEnd = ++s.i;
        } else if (!s.value()) {
            return false;
        }
        s.ws();
        if (s.i < text.size() && text[s.i] == ',') {
            ++s.i;
            continue;
        }
        if (s.i < text.size() && text[s.i] == '}') break;
        return false;
    }
    return found == 1;
}

json plain(std::string_view text) { return json::parse(text.begin(), text.end(), nullptr, false); }

} // namespace

json parseSceneJson(std::string_view text) {
    // hardware_concurrency() may return 0; that becomes one worker and leads to the plain parse.
    unsigned workers = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    size_t listStart = 0, listEnd = 0;
    std::vector<std::string_view> items;
    // The cheap tests come first, so small texts are never scanned. Eight workers need at least 16
    // elements.
    if (text.size() < kParallelFrom || workers < 2 || !splitObjects(text, listStart, listEnd, items) ||
        items.size() < 2 * workers)
        return plain(text);

    std::string skeleton;
    skeleton.reserve(text.size() - (listEnd - listStart) + 2);
    skeleton.append(text.substr(0, listStart)).append("[]").append(text.substr(listEnd));
    json doc = plain(skeleton);
    if (doc.is_discarded() || !doc.is_object()) return plain(text);

    // Sized up front, so each job writes its own slots with no lock and no reallocation.
    std::vector<json> parsed(items.size());
    std::vector<std::future<bool>> jobs;
    // Rounded up: 17 elements for 8 workers give 3 per job, so six jobs, the last with 2.
    const size_t per = (items.size() + workers - 1) / workers;
    for (size_t from = 0; from < items.size(); from += per) {
        size_t to = std::min(items.size(), from + per);
        jobs.push_back(std::async(std::launch::async, [&items, &parsed, from, to] {
            for (size_t k = from; k < to; ++k) {
                parsed[k] = plain(items[k]);
                if (parsed[k].is_discarded()) return false;
            }
            return true;
        }));
    }
    bool ok = true;
    // get() stands before `&& ok`, so each job is waited for even after one has failed.
    for (auto& j : jobs) ok = j.get() && ok;
    if (!ok) return plain(text); // the plain parse reports the error as usual

    json list = json::array();
    // Direct access to the array lets the parsed elements be moved in, in their original order.
    auto& arr = list.get_ref<json::array_t&>();
    arr.reserve(parsed.size());
    for (json& p : parsed) arr.push_back(std::move(p));
    doc["objects"] = std::move(list);
    return doc;
}

} // namespace eng
