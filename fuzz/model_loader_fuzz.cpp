// Feeds arbitrary bytes to the model loader as a .glb or .gltf file. Whatever the bytes,
// the load either gives a mesh whose every index is in range or fails with a reason; it
// never crashes, reads past a buffer, leaks, hangs or asks for gigabytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/Mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Mesh mesh;
    std::string error;
    if (eng::loadGltfData(data, size, mesh, error)) {
        for (uint32_t i : mesh.indices)
            if (i >= mesh.vertices.size()) std::abort();
        for (const eng::SubMesh& s : mesh.subMeshes)
            if (uint64_t(s.firstIndex) + s.indexCount > mesh.indices.size()) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
