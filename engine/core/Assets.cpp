/*
 * Turns a name into a file path below the asset root and reads files whole. findAsset does not
 * check the name itself, so a caller runs isSafeAssetName first, then findAsset, then
 * readWholeFile, as loadClip does.
 */
#include "engine/core/Assets.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Runtime.h"

namespace eng {

std::string assetsRoot() {
    if (Runtime* rt = Runtime::current()) return rt->assetsDir();
    return TOWNPLAY_DEFAULT_ASSETS;
}

bool isSafeAssetName(std::string_view name) {
    // A backslash also separates path elements on Windows, and the split on '/' below would not
    // see it.
    if (name.empty() || name.size() > 512 || name.front() == '/' || name.find('\\') != std::string_view::npos)
        return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    // No ".." path element anywhere.
    size_t start = 0;
    // Whole elements are compared: "a/.." is refused, "..a" is not. The <= lets the loop end after
    // a trailing slash too.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool findAsset(std::string_view folder, std::string_view name, const std::vector<std::string>& extensions,
               std::string& path) {
    const std::string base = assetsRoot() + "/" + std::string(folder) + "/" + std::string(name);
    std::error_code ec;
    // Any dot suffix counts, so "step.2" is looked up as it stands and gets nothing appended.
    const bool hasExtension = std::filesystem::path(std::string(name)).has_extension();
    if (hasExtension || extensions.empty()) {
        path = base;
        return std::filesystem::is_regular_file(base, ec);
    }
    for (const std::string& ext : extensions) {
        if (std::filesystem::is_regular_file(base + ext, ec)) {
            path = base + ext;
            return true;
        }
    }
    path = base + extensions.front();
    return false;
}

bool readWholeFile(const std::string& path, std::vector<unsigned char>& out, size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // tellg gives -1 on failure, which must be caught before the unsigned cast makes it huge.
    if (size < 0 || static_cast<unsigned long long>(size) > maxBytes) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(size));
    if (size > 0) in.read(reinterpret_cast<char*>(out.data()), size);
    return static_cast<bool>(in) || in.eof();
}

} // namespace eng
