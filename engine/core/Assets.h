#pragma once
// Where the files that scene data names live: assets/<folder>/<name>. Names come from
// scene data, so they are kept to relative paths inside the folder.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The asset folder of the current runtime (the built-in one when there is none).
std::string assetsRoot();

// A name is safe when it is relative and never climbs out of its folder.
bool isSafeAssetName(std::string_view name);

// Resolves `name` in assets/<folder>/. When the name has no extension, each of
// `extensions` (".ogg", ".wav") is tried in turn. Fills `path` with the file found, or
// with the first candidate and returns false when none exists.
bool findAsset(std::string_view folder, std::string_view name, const std::vector<std::string>& extensions,
               std::string& path);

bool readWholeFile(const std::string& path, std::vector<unsigned char>& out, size_t maxBytes = 256u << 20);

} // namespace eng
