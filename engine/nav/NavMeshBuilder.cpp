/*
 * Turns walkable triangles and the obstacles standing on them into tiles of Detour navigation
 * data. Build checks the input, mirrors it into Detour space, derives the Recast settings and the
 * tile grid, and then has Job::BuildTile run the Recast steps for one tile at a time. The tiles
 * share one Job, whose geometry and settings must be complete before the first tile is built. A
 * tile with nothing walkable is skipped, while a failing step ends the whole build with a message.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "DetourAlloc.h"
#include "DetourNavMeshBuilder.h"
#include "Recast.h"
#include "engine/nav/NavCoords.h"

namespace engine {
namespace {

// Recast objects must go back through their own free functions. With these deleters a unique_ptr
// releases them on each early return of BuildTile.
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

// Only the walkable polygons get this flag; queries include exactly it.
constexpr unsigned short kWalkFlag = 1;
// Detour polygon ids share 32 bits between tile, polygon and a salt of at least 10 bits.
constexpr int kTileAndPolyBits = 22;

struct Prism {
    // Stored flat as x, y, z per corner, so the corner count is poly.size() / 3.
    std::vector<float> poly;  // convex, Detour coordinates
    float minY = 0, maxY = 0;
};

// Convex hull of points in the X-Z plane (Detour coordinates).
Prism HullOf(const std::vector<Vector3>& points) {
    struct P {
        float x, z;
    };
    Prism prism;
    std::vector<P> pts;
    prism.minY = std::numeric_limits<float>::max();
    prism.maxY = std::numeric_limits<float>::lowest();
    for (const Vector3& v : points) {
        float d[3];
        NavCoords::ToDetour(v, d);
        pts.push_back({d[0], d[2]});
        prism.minY = std::min(prism.minY, d[1]);
        prism.maxY = std::max(prism.maxY, d[1]);
    }
    // The sweep below relies on this order, and the tie break on z keeps points with equal x in a
    // fixed order.
    std::sort(pts.begin(), pts.end(), [](P a, P b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    auto cross = [](P o, P a, P b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
    // Monotone chain hull: one pass builds the lower side and one the upper, so twice the point
    // count is room enough. A corner that does not turn left is popped, which also removes
    // duplicates and points along an edge.
    std::vector<P> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // Walks back from the last point to the first. The lower bound of k + 1 stops this pass from
    // popping corners of the finished first side. At least one point is needed, or the size minus
    // one would wrap; Build passes three or more.
    for (size_t i = pts.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The second pass ends on the starting point, so the last entry is a repeat. Points all on one
    // line leave 2 corners, or 6 floats, which Build then drops.
    hull.resize(k > 0 ? k - 1 : 0);
    for (const P& p : hull) prism.poly.insert(prism.poly.end(), {p.x, prism.minY, p.z});
    return prism;
}

// Everything one build shares between its tiles.
struct Job {
    // Held by reference, so the settings must outlive the job.
    const NavBuildSettings& s;
    rcConfig cfg{};
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    std::vector<Prism> prisms;
    // Still in engine coordinates, unlike verts and prisms; BuildTile converts each base as it
    // marks it.
    std::vector<NavBuildInput::Cylinder> cylinders;
    rcContext ctx{false};

    explicit Job(const NavBuildSettings& settings) : s(settings) {}

    int VertCount() const { return static_cast<int>(verts.size() / 3); }
    int TriCount() const { return static_cast<int>(tris.size() / 3); }

    // The tile's navigation data; empty when nothing walkable falls in it.
    // Fails (false) only on a build error.
    bool BuildTile(int tx, int tz, std::vector<unsigned char>& out, std::string& error) {
        // A copy, because the size and bounds below differ per tile while cfg is shared. The Y
        // bounds stay as they are, so all tiles measure height from the same level.
        rcConfig t = cfg;
        // The border lets each tile see the geometry just beyond its edges, so
        // erosion and contours match across tile seams.
        t.borderSize = t.walkableRadius + 3;
        t.tileSize = s.tileCells;
        t.width = t.tileSize + t.borderSize * 2;
        t.height = t.tileSize + t.borderSize * 2;
        // With 64 cells of 0.25 and a border of 5, a tile is 16 units wide and the grid 74 cells.
        // Tile 1 then covers 14.75 to 33.25 from the origin, which is 18.5 units or 74 cells.
        const float tileWorld = t.tileSize * t.cs;
        t.bmin[0] = cfg.bmin[0] + tx * tileWorld - t.borderSize * t.cs;
        t.bmin[2] = cfg.bmin[2] + tz * tileWorld - t.borderSize * t.cs;
        t.bmax[0] = cfg.bmin[0] + (tx + 1) * tileWorld + t.borderSize * t.cs;
        t.bmax[2] = cfg.bmin[2] + (tz + 1) * tileWorld + t.borderSize * t.cs;

        std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&ctx, *solid, t.width, t.height, t.bmin, t.bmax, t.cs, t.ch)) {
            error = "out of memory (heightfield)";
            return false;
        }
        if (!rcRasterizeTriangles(&ctx, verts.data(), VertCount(), tris.data(), areas.data(), TriCount(),
                                  *solid, t.walkableClimb)) {
            error = "could not rasterise the walkable surface";
            return false;
        }
        // The order matters: the first filter can make low steps walkable again, and would undo
        // the ledge filter's work if it ran after it.
        rcFilterLowHangingWalkableObstacles(&ctx, t.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, t.walkableHeight, t.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, t.walkableHeight, *solid);

        std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&ctx, t.walkableHeight, t.walkableClimb, *solid, *chf)) {
            error = "could not build the compact heightfield";
            return false;
        }
        // The compact form holds what the later steps need, so the larger heightfield is released
        // early.
        solid.reset();
        if (chf->spanCount == 0) return true;

        // Carve before eroding, so the agent radius keeps agents clear of obstacles too.
        for (const Prism& p : prisms)
            rcMarkConvexPolyArea(&ctx, p.poly.data(), static_cast<int>(p.poly.size() / 3),
                                 p.minY - s.agentHeight, p.maxY, RC_NULL_AREA, *chf);
        // As with the prisms, the range starts one agent height lower, so a floor with too little
        // headroom under the obstacle is closed as well. A base at 1 with height 3 and an agent of
        // 2 marks from -1 to 4; the top does not move.
        for (const auto& c : cylinders) {
            float base[3];
            NavCoords::ToDetour(c.base, base);
            base[1] -= s.agentHeight;
            rcMarkCylinderArea(&ctx, base, c.radius, c.height + s.agentHeight, RC_NULL_AREA, *chf);
        }
        // Takes a strip as wide as the agent's radius off each border, so a path for the agent's
        // centre may run right along the mesh edge.
        if (!rcErodeWalkableArea(&ctx, t.walkableRadius, *chf)) {
            error = "could not erode the walkable area";
            return false;
        }
        // Layer partitioning is several times faster than watershed, and within
        // a tile its regions stay small enough for quick polygon building.
        if (!rcBuildLayerRegions(&ctx, *chf, t.borderSize, t.minRegionArea)) {
            error = "could not build regions";
            return false;
        }
        std::unique_ptr<rcContourSet, ContoursFree> cset(rcAllocContourSet());
        if (!cset || !rcBuildContours(&ctx, *chf, t.maxSimplificationError, t.maxEdgeLen, *cset)) {
            error = "could not build contours";
            return false;
        }
        // No contours means no walkable region in this tile, which counts as success with out left
        // empty.
        if (cset->nconts == 0) return true;
        std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
        if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, t.maxVertsPerPoly, *pmesh)) {
            error = "could not build the polygon mesh";
            return false;
        }
        std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
        if (!dmesh ||
            !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, t.detailSampleDist, t.detailSampleMaxError, *dmesh)) {
            error = "could not build the detail mesh";
            return false;
        }
        if (pmesh->npolys == 0) return true;
        // Polygon vertices are 16-bit indices with 0xffff reserved, and Detour refuses such a
        // tile; testing here gives a message that says what to change.
        if (pmesh->nverts >= 0xffff) {
            error = "too many vertices in one tile (lower tileCells)";
            return false;
        }
        // Recast does not assign these flags, and a polygon left at 0 would be passed over by the
        // queries.
        for (int i = 0; i < pmesh->npolys; ++i)
            pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

        // The parameters only borrow the arrays of pmesh and dmesh, so both must live until
        // dtCreateNavMeshData returns.
        dtNavMeshCreateParams params{};
        params.verts = pmesh->verts;
        params.vertCount = pmesh->nverts;
        params.polys = pmesh->polys;
        params.polyAreas = pmesh->areas;
        params.polyFlags = pmesh->flags;
        params.polyCount = pmesh->npolys;
        params.nvp = pmesh->nvp;
        params.detailMeshes = dmesh->meshes;
        params.detailVerts = dmesh->verts;
        params.detailVertsCount = dmesh->nverts;
        params.detailTris = dmesh->tris;
        params.detailTriCount = dmesh->ntris;
        // Detour wants these three in world units, whereas the fields of the same names in t are
        // counted in cells.
        params.walkableHeight = s.agentHeight;
        params.walkableRadius = s.agentRadius;
        params.walkableClimb = s.maxClimb;
        params.tileX = tx;
        // Detour calls the second tile axis y, but it runs along world Z.
        params.tileY = tz;
        params.tileLayer = 0;
        // These bounds no longer include the border, as Recast takes it off while building the
        // contours.
        std::copy(pmesh->bmin, pmesh->bmin + 3, params.bmin);
        std::copy(pmesh->bmax, pmesh->bmax + 3, params.bmax);
        params.cs = t.cs;
        params.ch = t.ch;
        params.buildBvTree = true;

        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&params, &data, &size)) {
            error = "could not create the navigation data";
            return false;
        }
        // Detour allocated the buffer, so it is copied into the vector and given back through
        // dtFree.
        out.assign(data, data + size);
        dtFree(data);
        return true;
    }
};

// Smallest number of bits that can number count items: 1 needs 0, 5 needs 3 and 16 needs 4.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

}  // namespace

bool NavMeshBuilder::Build(const NavBuildInput& input, const NavBuildSettings& s, NavMeshData& out,
                           std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Clears any earlier result. A failure in a later tile leaves the tiles built before it in
    // out, so use out only when Build returns true.
    out = NavMeshData{};
    if (input.triangles.empty() || input.vertices.empty()) return fail("no walkable surface");
    // The cell sizes are divisors further down and must be above zero; a radius of 0 is allowed
    // and means no erosion.
    if (s.cellSize <= 0 || s.cellHeight <= 0 || s.agentHeight <= 0 || s.agentRadius < 0 || s.tileCells < 16)
        return fail("invalid build settings");

    Job job(s);
    // Into Detour space: Z mirrored, so each triangle's order is reversed to
    // keep its upward face counter-clockwise as Recast expects.
    job.verts.resize(input.vertices.size() * 3);
    for (size_t i = 0; i < input.vertices.size(); ++i)
        NavCoords::ToDetour(input.vertices[i], &job.verts[i * 3]);
    const int nv = job.VertCount();
    // One or two indices left over at the end are ignored.
    for (size_t t = 0; t + 2 < input.triangles.size(); t += 3) {
        int a = input.triangles[t], b = input.triangles[t + 1], c = input.triangles[t + 2];
        // Recast reads vertices by index without a range check, so a bad index has to be stopped
        // here.
        if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= nv) return fail("triangle index out of range");
        job.tris.insert(job.tris.end(), {a, c, b});
    }
    for (const auto& hull : input.hulls) {
        if (hull.size() < 3) continue;
        Prism p = HullOf(hull);
        // Nine floats are three corners, the least that encloses an area; a hull that is a line or
        // a point seen from above carves nothing.
        if (p.poly.size() >= 9) job.prisms.push_back(std::move(p));
    }
    for (const auto& c : input.cylinders)
        if (c.radius > 0) job.cylinders.push_back(c);

    rcConfig& cfg = job.cfg;
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Rounding goes against the agent, so the mesh does not promise more than it can do. With
    // cells 0.2 high, a height of 1.9 becomes 10 cells and a climb of 0.5 becomes 2; with cells
    // 0.3 wide, a radius of 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Keeps the longest edge near 12 world units whatever the cell size: 48 cells at 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(job.verts.data(), nv, cfg.bmin, cfg.bmax);
    // Recast puts a flat surface's top at the next cell boundary above it. With
    // the grid starting just under the lowest surface, that surface (the usual
    // ground) comes out a tenth of a cell high instead of up to a whole cell.
    cfg.bmin[1] -= 0.9f * cfg.ch;
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width <= 0 || cfg.height <= 0) return fail("walkable surface has no area");

    // Rounds up so a partly filled last tile is kept: 130 cells in tiles of 64 give 193 / 64 = 3.
    const int tilesX = (cfg.width + s.tileCells - 1) / s.tileCells;
    const int tilesZ = (cfg.height + s.tileCells - 1) / s.tileCells;
    const int tileBits = BitsFor(tilesX * tilesZ);
    // Tiles and polygons share 22 bits, so 14 for tiles still leaves 8, or 256 polygons per tile.
    // A grid of 3 by 2 tiles needs 3 bits, giving maxTiles 8 and 524288 polygons each.
    if (tileBits > 14) return fail("walkable area too large (raise cellSize or tileCells)");
    // The marking call only sets triangles within the slope limit, so the others must start as
    // unwalkable. They are still rasterised and act as solid surface.
    job.areas.assign(job.TriCount(), RC_NULL_AREA);
    rcMarkWalkableTriangles(&job.ctx, cfg.walkableSlopeAngle, job.verts.data(), nv, job.tris.data(),
                            job.TriCount(), job.areas.data());

    std::copy(cfg.bmin, cfg.bmin + 3, out.origin);
    out.tileSize = s.tileCells * cfg.cs;
    out.maxTiles = 1 << tileBits;
    out.maxPolysPerTile = 1 << (kTileAndPolyBits - tileBits);
    std::string why;
    for (int tz = 0; tz < tilesZ; ++tz)
        for (int tx = 0; tx < tilesX; ++tx) {
            std::vector<unsigned char> tile;
            if (!job.BuildTile(tx, tz, tile, why)) return fail(why);
            // Skipped tiles leave no gap to track, since each tile's data carries its own grid
            // position.
            if (!tile.empty()) out.tiles.push_back(std::move(tile));
        }
    if (out.tiles.empty())
        return fail("nothing walkable is left (surfaces too small, too steep or fully carved)");
    return true;
}

}  // namespace engine
