/*
 * Turns collected triangles into a tiled Detour mesh with Recast. buildNavMesh checks its input,
 * has prepare orient and classify the triangles, lays a grid of square tiles over their bounds and
 * lets several threads run buildTile, which voxelises one tile, shrinks the floor by the agent's
 * radius and traces polygons around what is left. The calling thread alone adds the finished tiles
 * to the dtNavMesh, after the workers have joined. The resulting NavMesh owns that dtNavMesh and
 * keeps the settings, which path queries read back.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/nav/NavFlags.h"

namespace eng {

// The lower bounds on the cells matter most: buildNavMesh divides by both sizes, and small cells
// multiply the grid.
bool NavBuildSettings::usable() const {
    // The comparisons are false for NaN, so NaN is never usable.
    return cellSize > 0.01f && cellSize <= 10.0f && cellHeight > 0.01f && cellHeight <= 10.0f && agentRadius >= 0 &&
           agentRadius <= 100.0f && agentHeight > 0 && agentHeight <= 100.0f && maxClimb >= 0 && maxClimb <= 100.0f &&
           maxSlope >= 0 && maxSlope < 90 && tileSize >= 16 && tileSize <= 1024;
}

// Each value is taken from one of the two sides, so joining two usable settings gives usable
// settings again. NavWorld::gather relies on that and tests only the single surfaces.
void NavBuildSettings::tighten(const NavBuildSettings& o) {
    cellSize = std::min(cellSize, o.cellSize);
    cellHeight = std::min(cellHeight, o.cellHeight);
    agentRadius = std::max(agentRadius, o.agentRadius);
    agentHeight = std::max(agentHeight, o.agentHeight);
    maxClimb = std::min(maxClimb, o.maxClimb);
    maxSlope = std::min(maxSlope, o.maxSlope);
    tileSize = std::min(tileSize, o.tileSize);
}

NavMesh::NavMesh(dtNavMesh* mesh, NavBuildSettings settings, int tiles, int polys)
    : mesh_(mesh), settings_(settings), tiles_(tiles), polys_(polys) {}

// Also frees the tile buffers, because they were added with DT_TILE_FREE_DATA.
NavMesh::~NavMesh() { dtFreeNavMesh(mesh_); }

namespace {

// Recast objects come from Recast's own allocator and must go back through its matching free
// function, not `delete`. These deleters let buildTile return early at any stage without leaking.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Triangles turned to face up, with their Recast area and their footprint.
struct Soup {
    std::vector<float> verts;
    std::vector<int> tris;
    // One entry per triangle, parallel to `boxes` and to the index triples in `tris`.
    std::vector<unsigned char> areas;
    std::vector<float> boxes; // per triangle: min x, min z, max x, max z
};

// Copies the vertices unchanged, so triangle indices stay valid, and filters only the triangles.
// The bounds cover just the vertices of the triangles kept; a stray unused vertex does not enlarge
// the grid. With no triangle kept, `bmin` and `bmax` stay as the caller set them.
Soup prepare(const NavGeometry& g, const NavBuildSettings& s, float bmin[3], float bmax[3]) {
    Soup soup;
    soup.verts.reserve(g.vertices.size() * 3);
    for (const Vec3& v : g.vertices) {
        soup.verts.push_back(v.x);
        soup.verts.push_back(v.y);
        soup.verts.push_back(v.z);
    }
    // The y part of a unit normal is the cosine of the slope, so steepness is tested without an
    // arc cosine: 45 degrees gives about 0.707, and flatter floors lie above that.
    const float minUp = std::cos(s.maxSlope / 180.0f * 3.14159265f);
    const int nv = static_cast<int>(g.vertices.size());
    bool first = true;
    for (size_t t = 0; t < g.triangleCount() && 3 * t + 2 < g.triangles.size(); ++t) {
        int a = g.triangles[3 * t], b = g.triangles[3 * t + 1], c = g.triangles[3 * t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv) continue;
        Vec3 n = glm::cross(g.vertices[static_cast<size_t>(b)] - g.vertices[static_cast<size_t>(a)],
                            g.vertices[static_cast<size_t>(c)] - g.vertices[static_cast<size_t>(a)]);
        const float len = glm::length(n);
        // Written as a negated comparison so that a NaN length is skipped too. The length is twice
        // the triangle's area, and the division further down needs it above zero.
        if (!(len > 1e-9f)) continue; // no area
        // Swapping two corners reverses the winding, so the normal is negated with it. A floor
        // modelled face down thus passes the slope test like any other.
        if (n.y < 0) {
            std::swap(b, c);
            n = -n;
        }
        soup.tris.push_back(a);
        soup.tris.push_back(b);
        soup.tris.push_back(c);
        const bool flatEnough = n.y / len > minUp;
        // Triangles that are too steep stay in the soup as null area: they are still rasterised
        // and block what they cover.
        soup.areas.push_back(g.walkable[t] && flatEnough ? RC_WALKABLE_AREA : RC_NULL_AREA);
        float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
        for (int k : {a, b, c}) {
            const Vec3& v = g.vertices[static_cast<size_t>(k)];
            box[0] = std::min(box[0], v.x);
            box[1] = std::min(box[1], v.z);
            box[2] = std::max(box[2], v.x);
            box[3] = std::max(box[3], v.z);
            // The first kept vertex seeds the bounds, which would otherwise include the caller's
            // origin.
            if (first) {
                bmin[0] = bmax[0] = v.x;
                bmin[1] = bmax[1] = v.y;
                bmin[2] = bmax[2] = v.z;
                first = false;
            }
            bmin[0] = std::min(bmin[0], v.x);
            bmin[1] = std::min(bmin[1], v.y);
            bmin[2] = std::min(bmin[2], v.z);
            bmax[0] = std::max(bmax[0], v.x);
            bmax[1] = std::max(bmax[1], v.y);
            bmax[2] = std::max(bmax[2], v.z);
        }
        soup.boxes.insert(soup.boxes.end(), box, box + 4);
    }
    return soup;
}

// Keeps the agent one cell clear of everything, corners too. Recast's own erosion
// measures a diagonal step as 1.5 cells, so with a radius of one cell it leaves the
// cell diagonal to an obstacle's corner walkable and agents brush the corner; here a
// span goes when any of its eight neighbours is missing or not walkable.
void erodeOneCell(rcCompactHeightfield& chf) {
    // Verdicts are collected here and applied after the scan. Clearing areas during it would make
    // the neighbours of a removed span fail in turn and eat the floor away further than one cell.
    std::vector<unsigned char> keep(static_cast<size_t>(chf.spanCount), 0);
    auto walkable = [&](int x, int y, const rcCompactSpan& s, int dir, int& nx, int& ny, int& ni) {
        if (rcGetCon(s, dir) == RC_NOT_CONNECTED) return false;
        nx = x + rcGetDirOffsetX(dir);
        ny = y + rcGetDirOffsetY(dir);
        // A connection holds the neighbour's position within its column, so the column's first
        // span index is added to get the index into `spans` and `areas`.
        ni = static_cast<int>(chf.cells[nx + ny * chf.width].index) + rcGetCon(s, dir);
        return chf.areas[ni] != RC_NULL_AREA;
    };
    for (int y = 0; y < chf.height; ++y)
        for (int x = 0; x < chf.width; ++x) {
            const rcCompactCell& c = chf.cells[x + y * chf.width];
            for (int i = static_cast<int>(c.index), end = static_cast<int>(c.index + c.count); i < end; ++i) {
                if (chf.areas[i] == RC_NULL_AREA) continue;
                const rcCompactSpan& s = chf.spans[i];
                bool all = true;
                // Four turns cover all eight neighbours: direction 0 checks (-1, 0) and then,
                // turning to direction 1, the corner (-1, +1). The second call runs only if the
                // first succeeded, so `ai` is a valid span by then.
                for (int dir = 0; dir < 4 && all; ++dir) {
                    int ax = 0, ay = 0, ai = 0, bx = 0, by = 0, bi = 0;
                    // The side neighbour, then the corner one past it.
                    all = walkable(x, y, s, dir, ax, ay, ai) &&
                          walkable(ax, ay, chf.spans[ai], (dir + 1) & 3, bx, by, bi);
                }
                keep[static_cast<size_t>(i)] = all ? 1 : 0;
            }
        }
    for (int i = 0; i < chf.spanCount; ++i)
        if (!keep[static_cast<size_t>(i)]) chf.areas[i] = RC_NULL_AREA;
}

// One tile's Detour data, or null when the tile holds nothing walkable.
unsigned char* buildTile(rcContext& ctx, const Soup& soup, const rcConfig& base, int tx, int tz, const float bmin[3],
                         const float bmax[3], const NavBuildSettings& s, int& dataSize, int& polys) {
    // A private copy, as the workers share `base` and each tile has its own bounds.
    rcConfig cfg = base;
    const float tcs = static_cast<float>(cfg.tileSize) * cfg.cs;
    cfg.bmin[0] = bmin[0] + static_cast<float>(tx) * tcs;
    cfg.bmin[1] = bmin[1];
    cfg.bmin[2] = bmin[2] + static_cast<float>(tz) * tcs;
    cfg.bmax[0] = bmin[0] + static_cast<float>(tx + 1) * tcs;
    cfg.bmax[1] = bmax[1];
    cfg.bmax[2] = bmin[2] + static_cast<float>(tz + 1) * tcs;
    // The tile is built with a margin on its four sides so that erosion and region building see
    // the geometry just past its edge. With the default settings a tile is 64 * 0.25 = 16 m wide
    // and the border 5 cells, or 1.25 m.
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] -= border;
    cfg.bmin[2] -= border;
    cfg.bmax[0] += border;
    cfg.bmax[2] += border;

    std::vector<int> tris;
    std::vector<unsigned char> areas;
    bool anyWalkable = false;
    for (size_t t = 0; t < soup.areas.size(); ++t) {
        const float* b = &soup.boxes[4 * t];
        // Skips triangles whose footprint misses the bordered tile; one that just touches the edge
        // is kept. Height is not tested, as a tile spans the full height of the level.
        if (b[0] > cfg.bmax[0] || b[2] < cfg.bmin[0] || b[1] > cfg.bmax[2] || b[3] < cfg.bmin[2]) continue;
        tris.insert(tris.end(), &soup.tris[3 * t], &soup.tris[3 * t] + 3);
        areas.push_back(soup.areas[t]);
        anyWalkable = anyWalkable || soup.areas[t] == RC_WALKABLE_AREA;
    }
    // A tile of obstacles alone can yield no polygons, so the costly steps are skipped.
    if (!anyWalkable) return nullptr;

    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    // Passes the whole vertex array with only this tile's triangles, so the indices need no
    // remapping.
    if (!rcRasterizeTriangles(&ctx, soup.verts.data(), static_cast<int>(soup.verts.size() / 3), tris.data(),
                              areas.data(), static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
        return nullptr;
    // The order matters: this filter can make spans walkable again, such as a kerb within the
    // climb height, and the next two must then be able to remove those that are ledges or lack
    // headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return nullptr;
    // The compact field holds its own data, so the voxel spans can be released before the
    // remaining steps allocate.
    solid.reset();
    if (cfg.walkableRadius == 1)
        erodeOneCell(*chf);
    else if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return nullptr;
    // Region building reads the distances computed here, so this must follow erosion and come
    // before it.
    if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;

    std::unique_ptr<rcContourSet, ContoursFree> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return nullptr;
    if (cset->nconts == 0) return nullptr;
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return nullptr;
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return nullptr;
    // Polygon vertex indices are 16 bits wide and 0xffff is reserved, so a tile with that many
    // vertices cannot be stored.
    if (pmesh->npolys == 0 || pmesh->nverts >= 0xffff) return nullptr;

    // NavWorld's query filter accepts only polygons that carry this flag.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kNavWalkFlag : 0;

    dtNavMeshCreateParams p;
    // Zeroing leaves the optional inputs, such as off-mesh connections, absent.
    std::memset(&p, 0, sizeof(p));
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // These three are in metres, unlike the cell counts of the same names in `cfg`.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.maxClimb;
    p.tileX = tx;
    p.tileY = tz;
    p.tileLayer = 0;
    // Recast took the border off these bounds when it built the contours, so they are the tile's
    // own and not those in `cfg`.
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    // The buffer comes from Detour's allocator and passes to the caller, who must give it to a
    // mesh or release it with dtFree.
    if (!dtCreateNavMeshData(&p, &data, &dataSize)) return nullptr;
    polys = pmesh->npolys;
    return data;
}

// Smallest b with 2^b >= n, the bits needed to number n things: 1 gives 0, 5 gives 3, 8 gives 3.
int bitsFor(int n) {
    int b = 0;
    while ((1 << b) < n) ++b;
    return b;
}

} // namespace

std::shared_ptr<NavMesh> buildNavMesh(const NavGeometry& g, const NavBuildSettings& settings, std::string& error) {
    NavBuildSettings s = settings;
    if (!s.usable()) {
        error = "unusable navigation build settings";
        return nullptr;
    }
    if (!g.hasWalkable()) {
        error = "no walkable geometry";
        return nullptr;
    }
    float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
    Soup soup = prepare(g, s, bmin, bmax);
    // hasWalkable() saw only the flags; this looks again after prepare has dropped triangles and
    // marked the steep ones.
    if (std::find(soup.areas.begin(), soup.areas.end(), RC_WALKABLE_AREA) == soup.areas.end()) {
        error = "no walkable geometry (every walkable surface is too steep)";
        return nullptr;
    }
    // Room above the highest floor for the agent to stand.
    bmax[1] += s.agentHeight;

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Rounding goes against the agent: height and radius up, climb down, so it is never taken for
    // smaller or nimbler than it is. With cells of 0.3 both ways, a radius of 0.5 becomes 2 cells
    // and a climb of 0.4 becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    // Kept in metres, so coarser cells neither cut corners further from the walls nor
    // drop larger islands: edges stray at most 0.325 m from the cells' outline (1.3
    // cells of 0.25 m, never under 0.8 cells), islands under 4 m2 go, regions under
    // 25 m2 merge into their neighbours.
    cfg.maxSimplificationError = std::clamp(0.325f / cfg.cs, 0.8f, 1.3f);
    // Both areas are counted in cells: at 0.25 m they are 64 and 400 cells, at 0.5 m 16 and 100.
    cfg.minRegionArea = static_cast<int>(std::lround(4.0f / (cfg.cs * cfg.cs)));
    cfg.mergeRegionArea = static_cast<int>(std::lround(25.0f / (cfg.cs * cfg.cs)));
    // Detour's polygons hold at most six vertices.
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    // Must exceed the radius, or erosion at the tile's edge would miss obstacles just outside it
    // and neighbouring tiles would not line up. The defaults give 2 + 3 = 5, so a 64-cell tile is
    // built on a 74-cell grid.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = 1.0f * cfg.ch;

    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, cfg.cs, &gw, &gh);
    // Rounds up so that a partly filled tile counts: 100 cells at 64 per tile make 2 tiles.
    const int tw = std::max(1, (gw + cfg.tileSize - 1) / cfg.tileSize);
    const int th = std::max(1, (gh + cfg.tileSize - 1) / cfg.tileSize);
    // 32-bit polygon references: tile bits + polygon bits <= 22.
    const int tileBits = bitsFor(tw * th);
    if (tileBits > 14) {
        error = "walkable area too large for the cell size (" + std::to_string(tw * th) + " tiles)";
        return nullptr;
    }
    // Detour keeps at least 10 of the 32 bits as a salt and refuses to initialise otherwise. Five
    // tiles take 3 bits and leave 19, capped to 16; at the limit of 14 tile bits, 8 are left, or
    // 256 polygons per tile.
    const int polyBits = std::min(22 - tileBits, 16);

    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    rcVcopy(params.orig, bmin);
    params.tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
    params.tileHeight = static_cast<float>(cfg.tileSize) * cfg.cs;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    dtNavMesh* nav = dtAllocNavMesh();
    if (!nav || dtStatusFailed(nav->init(&params))) {
        dtFreeNavMesh(nav);
        error = "could not set up the navigation mesh";
        return nullptr;
    }
    // Owned from here on, so every way out frees it.
    auto mesh = std::make_shared<NavMesh>(nav, s, 0, 0);

    // Tiles are independent: workers build them, the calling thread adds them.
    struct TileData {
        unsigned char* data = nullptr;
        int size = 0, polys = 0;
    };
    const int count = tw * th;
    std::vector<TileData> built(static_cast<size_t>(count));
    // Hands out each tile index once. A worker writes only to the slot of the index it drew and
    // the other inputs are only read, so no lock is needed.
    std::atomic<int> next{0};
    auto work = [&] {
        rcContext ctx(false);
        for (int i = next++; i < count; i = next++) {
            TileData& t = built[static_cast<size_t>(i)];
            // Tiles are numbered row by row: with `tw` = 3, index 7 is column 1, row 2.
            t.data = buildTile(ctx, soup, cfg, i % tw, i / tw, bmin, bmax, s, t.size, t.polys);
        }
    };
    // hardware_concurrency() may return 0, which becomes 1 here. The caller works too, so at most
    // 7 helpers start, and none for a single tile.
    const unsigned hw = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    const int helpers = std::min(static_cast<int>(hw) - 1, count - 1);
    std::vector<std::thread> pool;
    for (int i = 0; i < helpers; ++i) pool.emplace_back(work);
    work();
    // The workers use locals of this function by reference, so they must end before `built` is
    // read or the function returns.
    for (std::thread& t : pool) t.join();

    int tiles = 0, polys = 0;
    for (TileData& t : built) {
        if (!t.data) continue;
        // On success the mesh owns the buffer; on failure it is still ours to free. Adding in
        // index order keeps the result independent of thread timing.
        if (dtStatusFailed(nav->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(t.data);
            continue;
        }
        ++tiles;
        polys += t.polys;
    }
    if (tiles == 0) {
        error = "no walkable area left (surfaces too small, too low or too steep for the agent)";
        return nullptr;
    }
    mesh->setCounts(tiles, polys);
    return mesh;
}

} // namespace eng
