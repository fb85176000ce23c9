/*
 * Turns the registered surfaces and carving obstacles into a Detour mesh and moves agents over it
 * with a Detour crowd. Before using the mesh, EnsureMesh compares the present geometry with what
 * was last baked and rebuilds on a difference. Navigation then parks the non-carving obstacles,
 * copies agent settings and outside moves into the crowd, steps it, and writes the results back to
 * the transforms. Crowd indexes belong to one dtCrowd, so Rebuild and Grow must renew them all. A
 * version counter tells when cached path lengths are stale.
 */
#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "DetourAlloc.h"
#include "DetourCommon.h"
#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "DetourPathQueue.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavCoords.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace engine {
namespace {

// Reported as the remaining distance whenever no path length is known.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kMaxPath = 256;  // the crowd's corridor capacity
constexpr int kQueryNodes = 4096;
// Agents and parked obstacles share this capacity; Grow doubles it when full, from 128 to 256 and
// so on.
constexpr int kFirstCapacity = 128;
constexpr int kCorners = 8;
// The filter for our own queries and the crowd's filter 0 both include this flag, so they agree on
// which polygons can be walked.
constexpr unsigned short kWalkFlag = 1;
// How far round a position the mesh is searched for an agent's place and for a destination.
const float kPlaceExtents[3] = {2.0f, 4.0f, 2.0f};
// Half sizes of the search box: a destination may lie up to 5 units aside and 10 above or below
// the mesh.
const float kTargetExtents[3] = {5.0f, 10.0f, 5.0f};
// A transform that moved less than this since the navigation wrote it was not moved by anyone else.
constexpr float kMovedSqr = 1e-6f;
constexpr unsigned char kAgentFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                      DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

struct MeshFree {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryFree {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdFree {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// Compares the fields that AgentParams and SyncObstacles vary. The avoidance type and filter type
// are 0 in both places, so a field that starts to vary must be added here or its changes will not
// reach the crowd.
bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
           a.pathOptimizationRange == b.pathOptimizationRange && a.separationWeight == b.separationWeight &&
           a.updateFlags == b.updateFlags;
}

// The standing circle a non-carving obstacle shows the crowd.
struct ObstacleCircle {
    Vector3 base;  // centre, at the obstacle's bottom
    float radius = 0;
    float height = 0;
};

// Shared by parked obstacles and carved capsules. A capsule stays upright whatever its rotation:
// height 2 under a Y scale of 1.5 gives a cylinder 3 high whose base is 1.5 below the centre.
ObstacleCircle CircleOf(const NavMeshObstacle& o) {
    const Transform& tr = o.transform();
    ObstacleCircle c;
    if (o.shape == NavMeshObstacle::Shape::Capsule) {
        Vector3 scale = tr.lossyScale();
        Vector3 centre = tr.TransformPoint(o.center);
        c.radius = o.radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
        c.height = o.height * std::fabs(scale.y);
        c.base = {centre.x, centre.y - c.height * 0.5f, centre.z};
        return c;
    }
    Matrix4x4 m = tr.localToWorldMatrix();
    Vector3 h = o.size * 0.5f;
    Vector3 corners[8];
    Vector3 mid;
    float minY = Mathf::Infinity, maxY = Mathf::NegativeInfinity;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the sides along X, Y and Z, so i = 5 is the corner at +X, -Y,
        // +Z.
        Vector3 local{o.center.x + ((i & 1) ? h.x : -h.x), o.center.y + ((i & 2) ? h.y : -h.y),
                      o.center.z + ((i & 4) ? h.z : -h.z)};
        corners[i] = m.MultiplyPoint3x4(local);
        mid += corners[i] * 0.125f;
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    // The radius reaches the farthest corner seen from above: an unrotated unit box gives
    // hypot(0.5, 0.5), about 0.71. Tilting the box can widen it.
    for (const Vector3& p : corners) c.radius = std::max(c.radius, std::hypot(p.x - mid.x, p.z - mid.z));
    c.base = {mid.x, minY, mid.z};
    c.height = maxY - minY;
    return c;
}

void AppendFloats(std::vector<float>& key, const Vector3& v) {
    key.push_back(v.x);
    key.push_back(v.y);
    key.push_back(v.z);
}

// The chain's length, then each level's local position, rotation and scale from the transform up.
void AppendChain(std::vector<float>& key, const Transform& tr) {
    // The depth is known after the walk, so its place is held here and filled in at the end.
    // Having it ahead of the levels keeps chains of different depth from reading as the same run
    // of numbers.
    size_t at = key.size();
    key.push_back(0);
    int depth = 0;
    for (const Transform* t = &tr; t; t = t->parent(), ++depth) {
        const Vector3& p = t->localPosition();
        const Quaternion& q = t->localRotation();
        const Vector3& sc = t->localScale();
        key.insert(key.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, sc.x, sc.y, sc.z});
    }
    key[at] = static_cast<float>(depth);
}

void AppendMatrix(std::vector<float>& key, const Transform& tr) {
    Matrix4x4 m = tr.localToWorldMatrix();
    key.insert(key.end(), m.m, m.m + 16);
}

// Adds triangle a-b-c with its front face up (clockwise seen from above).
void AddUpTriangle(NavBuildInput& in, int a, int b, int c) {
    const Vector3& va = in.vertices[a];
    // The sign of the normal's Y tells the winding after the transform. From a = (0,0,0), b =
    // (0,0,1), c = (1,0,1) it is +1 and the order stays; with c mirrored to (-1,0,1) it is -1, and
    // b and c are swapped. A negative scale therefore does not make a surface unwalkable.
    Vector3 n = Vector3::Cross(in.vertices[b] - va, in.vertices[c] - va);
    if (n.y < 0) std::swap(b, c);
    in.triangles.insert(in.triangles.end(), {a, b, c});
}

}  // namespace

struct NavWorld::Impl {
    // One registered agent. Agents refer to their slot by index, so slots are emptied and reused,
    // not erased.
    struct AgentSlot {
        NavMeshAgent* agent = nullptr;  // nullptr: a free slot
        int crowd = -1;                 // crowd index; -1 while off the mesh
        // Can be true together with pending: the agent has a path, or had one before a move or
        // rebuild, and a new one is to be computed.
        bool hasPath = false;
        // The destination is set but ComputePath has not run for it yet.
        bool pending = false;
        Vector3 destination;
        Vector3 written;  // the transform's position as the navigation last left it
        // The value of updatePosition at the last SyncIn, which lets the next one notice that it
        // was switched on.
        bool followTransform = true;
        float remaining = kInfinity;
        // Starts at 0 while version starts at 1, so a new slot's distance is computed at first
        // use.
        uint64_t remainingVersion = 0;
    };
    struct ObstacleSlot {
        NavMeshObstacle* obstacle = nullptr;
        int crowd = -1;  // its parked crowd agent, when not carving
        // A search for a place was made at `placed`. If it found no mesh, it is not repeated until
        // the obstacle moves.
        bool tried = false;
        Vector3 placed;
    };
    // What the crowd knew of an agent, to carry it into a new crowd.
    struct Snapshot {
        float npos[3];
        float vel[3];
        dtCrowdAgentParams params;
        bool validPath = false;
        std::vector<dtPolyRef> path;
        float target[3];
        dtPolyRef targetRef = 0;
        float targetPos[3];
    };

    NavBuildSettings settings;
    // Mesh, query and crowd are declared in this order so that they are destroyed in reverse: the
    // query and the crowd both hold pointers to the mesh.
    std::unique_ptr<dtNavMesh, MeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;
    std::unique_ptr<dtCrowd, CrowdFree> crowd;
    // Kept across rebuilds, so a crowd that once grew is created at the larger size.
    int capacity = kFirstCapacity;
    dtQueryFilter filter;

    std::vector<NavSurface*> surfaces;
    std::vector<ObstacleSlot> obstacles;
    std::vector<AgentSlot> agents;
    std::vector<float> bakedKey;
    bool baked = false;             // bakedKey describes the current mesh (or the failed attempt)
    std::vector<float> bakedPoses;  // what bakedKey was derived from
    // True when equal poses prove an equal geometry key, which lets EnsureMesh skip the world
    // matrices.
    bool posesStandForKey = false;
    std::vector<float> probe, geometryProbe;  // kept to spare an allocation per look
    uint64_t version = 1;                     // changes whenever the crowd's state does
    // Renewed by SyncObstacles and read by AgentParams, so obstacles must be synced before agents.
    float maxParkedRadius = 0;
    std::vector<float> straight = std::vector<float>(kMaxPath * 3);
    std::vector<unsigned char> straightFlags = std::vector<unsigned char>(kMaxPath);

    Impl() { filter.setIncludeFlags(kWalkFlag); }

    // ---- Mesh ----

    // What the mesh is built from, each transform written by `append`: as its world matrix
    // (the geometry key) or as the local poses up its chain (the pose key, much cheaper to
    // gather; while it compares equal the geometry key does too).
    template <typename AppendTransform>
    void Key(std::vector<float>& key, AppendTransform append) const {
        key.clear();
        key.push_back(static_cast<float>(surfaces.size()));
        for (const NavSurface* s : surfaces) {
            append(key, s->transform());
            AppendFloats(key, s->center);
            AppendFloats(key, s->size);
        }
        for (const ObstacleSlot& o : obstacles) {
            const NavMeshObstacle& ob = *o.obstacle;
            // Non-carving obstacles are left out, so they can move every frame without causing a
            // rebuild. Switching `carving` adds or removes these numbers and so does cause one.
            if (!ob.carving) continue;
            key.push_back(ob.shape == NavMeshObstacle::Shape::Box ? 1.0f : 2.0f);
            append(key, ob.transform());
            AppendFloats(key, ob.center);
            AppendFloats(key, ob.size);
            key.push_back(ob.radius);
            key.push_back(ob.height);
        }
    }
    void GeometryKey(std::vector<float>& key) const { Key(key, AppendMatrix); }
    void PoseKey(std::vector<float>& key) const { Key(key, AppendChain); }

    NavBuildInput Input() const {
        NavBuildInput in;
        for (const NavSurface* s : surfaces) {
            Matrix4x4 m = s->transform().localToWorldMatrix();
            Vector3 c = s->center, h = s->size * 0.5f;
            // The top face alone becomes geometry: a centre at Y 0 with size 1 gives corners at
            // local Y 0.5. The box's sides and underside are not passed on.
            float top = c.y + h.y;
            int first = static_cast<int>(in.vertices.size());
            in.vertices.push_back(m.MultiplyPoint3x4({c.x - h.x, top, c.z - h.z}));
            in.vertices.push_back(m.MultiplyPoint3x4({c.x - h.x, top, c.z + h.z}));
            in.vertices.push_back(m.MultiplyPoint3x4({c.x + h.x, top, c.z + h.z}));
            in.vertices.push_back(m.MultiplyPoint3x4({c.x + h.x, top, c.z - h.z}));
            // The quad is split along the diagonal from its first to its third corner;
            // AddUpTriangle reads the vertices, so they must already be in the list.
            AddUpTriangle(in, first, first + 1, first + 2);
            AddUpTriangle(in, first, first + 2, first + 3);
        }
        for (const ObstacleSlot& o : obstacles) {
            const NavMeshObstacle& ob = *o.obstacle;
            if (!ob.carving) continue;
            if (ob.shape == NavMeshObstacle::Shape::Capsule) {
                // Carving uses the same circle that a non-carving capsule shows the crowd, so both
                // kinds have the same footprint.
                ObstacleCircle c = CircleOf(ob);
                in.cylinders.push_back({c.base, c.radius, c.height});
                continue;
            }
            Matrix4x4 m = ob.transform().localToWorldMatrix();
            Vector3 h = ob.size * 0.5f;
            std::vector<Vector3> corners;
            for (int i = 0; i < 8; ++i)
                corners.push_back(m.MultiplyPoint3x4({ob.center.x + ((i & 1) ? h.x : -h.x),
                                                      ob.center.y + ((i & 2) ? h.y : -h.y),
                                                      ob.center.z + ((i & 4) ? h.z : -h.z)}));
            in.hulls.push_back(std::move(corners));
        }
        return in;
    }

    // Returns whether a mesh is usable now. The cheap pose comparison comes first, then the world
    // matrices, then a rebuild. After a failed build the recorded key still matches, so the answer
    // stays false without a new attempt until the geometry or settings change or Invalidate is
    // called.
    bool EnsureMesh() {
        if (baked && posesStandForKey) {
            PoseKey(probe);
            if (probe == bakedPoses) return mesh != nullptr;
        }
        GeometryKey(geometryProbe);
        if (!baked || geometryProbe != bakedKey) {
            Rebuild();
        } else if (posesStandForKey) {
            // Moved and back, or a new parent with the same world pose: the same mesh.
            bakedPoses.swap(probe);
        }
        return mesh != nullptr;
    }

    // Records both keys from the same moment. Rebuild calls it before MakeMesh so that a failed
    // attempt is remembered too.
    void Bake() {
        GeometryKey(bakedKey);
        PoseKey(bakedPoses);
        // A NaN never compares equal, so such a key asks for a build every time; the poses must not hide
        // that.
        posesStandForKey =
            std::none_of(bakedKey.begin(), bakedKey.end(), [](float v) { return std::isnan(v); });
        baked = true;
    }

    // Replaces mesh, query and crowd, then puts the registered agents on the new mesh. Agents that
    // were off the old mesh get another try here. If the build fails, paths and requests are
    // dropped and every crowd index stays -1.
    bool Rebuild() {
        // Where everyone stands now, so the new crowd can take them over.
        std::vector<Snapshot> saved(agents.size());
        std::vector<bool> wasOn(agents.size(), false);
        for (size_t i = 0; i < agents.size(); ++i)
            if (agents[i].agent && agents[i].crowd >= 0) {
                Take(agents[i].crowd, saved[i]);
                wasOn[i] = true;
            }
        // The crowd and query go before the mesh they point into.
        crowd.reset();
        query.reset();
        mesh.reset();
        for (ObstacleSlot& o : obstacles) {
            // The index belonged to the old crowd. Clearing `tried` makes the next SyncObstacles
            // look for a place on the new mesh.
            o.crowd = -1;
            o.tried = false;
        }
        for (AgentSlot& s : agents) s.crowd = -1;
        Bake();
        ++version;

        bool ok = MakeMesh();
        for (size_t i = 0; i < agents.size(); ++i) {
            AgentSlot& s = agents[i];
            if (!s.agent) continue;
            if (!ok) {
                s.hasPath = s.pending = false;
                continue;
            }
            Vector3 offset(0, s.agent->baseOffset, 0);
            // An agent that was on the mesh resumes from its simulated position, which can differ
            // from its transform while updatePosition is off. Otherwise the transform is used less
            // the offset: at Y 3 with baseOffset 1, the search is made at Y 2.
            Vector3 at =
                wasOn[i] ? NavCoords::FromDetour(saved[i].npos) : s.agent->transform().position() - offset;
            if (!Place(s, at)) {
                s.hasPath = s.pending = false;
                continue;
            }
            // Place adds the agent afresh, so its velocity is put back to keep it from stopping
            // dead at each rebuild.
            if (wasOn[i]) dtVcopy(crowd->getEditableAgent(s.crowd)->vel, saved[i].vel);
            // Polygon ids of the old mesh mean nothing now: ask again.
            if (s.hasPath) s.pending = true;
        }
        return ok;
    }

    // Gets the data from the cache or from Recast, then makes this world's own Detour objects from
    // it. Each failure path leaves mesh null, which EnsureMesh and HasMesh report as no mesh.
    bool MakeMesh() {
        if (surfaces.empty()) {
            Log::Warning("Navigation: no enabled NavSurface, so there is no navigation mesh");
            return false;
        }
        NavBuildInput input = Input();
        std::shared_ptr<const NavMeshData> built = NavMeshCache::Find(input, settings);
        if (!built) {
            auto fresh = std::make_shared<NavMeshData>();
            std::string error;
            if (!NavMeshBuilder::Build(input, settings, *fresh, &error)) {
                Log::Error("Navigation: mesh not built: " + error);
                return false;
            }
            // Stored once the build has succeeded, so a failed build is not cached.
            NavMeshCache::Store(input, settings, fresh);
            built = std::move(fresh);
        }
        const NavMeshData& data = *built;
        dtNavMeshParams params{};
        std::copy(data.origin, data.origin + 3, params.orig);
        params.tileWidth = params.tileHeight = data.tileSize;
        params.maxTiles = data.maxTiles;
        params.maxPolys = data.maxPolysPerTile;
        mesh.reset(dtAllocNavMesh());
        if (!mesh || dtStatusFailed(mesh->init(&params))) {
            mesh.reset();
            Log::Error("Navigation: out of memory");
            return false;
        }
        for (const std::vector<unsigned char>& tile : data.tiles) {
            // The mesh owns each tile and frees it with dtFree.
            auto* blob = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
            // The cached data is shared and const, while Detour links tiles in place and frees
            // them itself, so each world needs its own copy.
            if (blob) std::memcpy(blob, tile.data(), tile.size());
            if (!blob || dtStatusFailed(mesh->addTile(blob, static_cast<int>(tile.size()), DT_TILE_FREE_DATA,
                                                      0, nullptr))) {
                // A tile that addTile refused is still ours to free; those added earlier go with
                // the mesh.
                dtFree(blob);
                mesh.reset();
                Log::Error("Navigation: could not load a built tile");
                return false;
            }
        }
        query.reset(dtAllocNavMeshQuery());
        // The crowd comes last, as it is initialised on the finished mesh.
        if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes)) || !MakeCrowd(capacity)) {
            crowd.reset();
            query.reset();
            mesh.reset();
            Log::Error("Navigation: out of memory");
            return false;
        }
        return true;
    }

    // Replaces the crowd with an empty one on the current mesh. Whoever calls it must have taken
    // Snapshots beforehand and must renew every stored crowd index afterwards.
    bool MakeCrowd(int cap) {
        crowd.reset(dtAllocCrowd());
        if (!crowd || !crowd->init(cap, std::max(settings.agentRadius * 2.0f, 1.0f), mesh.get()))
            return false;
        // Medium avoidance quality: smooth enough for crowds of a hundred within budget.
        dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = 5;
        p.adaptiveRings = 2;
        p.adaptiveDepth = 2;
        // Slot 0 is the one named by obstacleAvoidanceType in the agents' parameters.
        crowd->setObstacleAvoidanceParams(0, &p);
        // Filter 0 is the one named by queryFilterType; it has to accept the same polygons as our
        // own filter, or paths and steering would disagree.
        crowd->getEditableFilter(0)->setIncludeFlags(kWalkFlag);
        capacity = cap;
        return true;
    }

    // ---- Crowd membership ----

    void Take(int idx, Snapshot& snap) {
        const dtCrowdAgent* ag = crowd->getAgent(idx);
        dtVcopy(snap.npos, ag->npos);
        dtVcopy(snap.vel, ag->vel);
        snap.params = ag->params;
        snap.validPath = ag->targetState == DT_CROWDAGENT_TARGET_VALID;
        snap.path.assign(ag->corridor.getPath(), ag->corridor.getPath() + ag->corridor.getPathCount());
        dtVcopy(snap.target, ag->corridor.getTarget());
        snap.targetRef = ag->targetRef;
        dtVcopy(snap.targetPos, ag->targetPos);
    }

    // A bigger crowd on the same mesh, with everyone and their paths carried over.
    bool Grow() {
        // Pointers to the slots' index fields, so the new indexes can be written straight back.
        // The agent and obstacle lists must not change size while these are held.
        std::vector<std::pair<int*, Snapshot>> moving;
        std::vector<std::pair<int*, Snapshot>> parked;
        for (AgentSlot& s : agents)
            if (s.agent && s.crowd >= 0) {
                moving.emplace_back(&s.crowd, Snapshot{});
                Take(s.crowd, moving.back().second);
            }
        for (ObstacleSlot& o : obstacles)
            if (o.crowd >= 0) {
                parked.emplace_back(&o.crowd, Snapshot{});
                Take(o.crowd, parked.back().second);
            }
        if (!MakeCrowd(capacity * 2)) {
            Log::Error("Navigation: out of memory growing the crowd");
            return false;
        }
        for (auto& [idx, snap] : moving) {
            *idx = crowd->addAgent(snap.npos, &snap.params);
            // The index is then -1, which the rest of the code treats as being off the mesh.
            if (*idx < 0) continue;
            dtCrowdAgent* ag = crowd->getEditableAgent(*idx);
            dtVcopy(ag->vel, snap.vel);
            // The mesh is unchanged, so the old polygon ids still hold and the path is put back
            // without a new search.
            if (snap.validPath && !snap.path.empty())
                SetCorridor(*ag, snap.target, snap.path.data(), static_cast<int>(snap.path.size()),
                            snap.targetRef, snap.targetPos);
        }
        for (auto& [idx, snap] : parked) {
            *idx = crowd->addAgent(snap.npos, &snap.params);
            // addAgent makes it an ordinary agent, so the state that keeps it from being simulated
            // must be set again.
            if (*idx >= 0) crowd->getEditableAgent(*idx)->state = DT_CROWDAGENT_STATE_INVALID;
        }
        ++version;
        return true;
    }

    // A full crowd is doubled and the add tried once more. Growing frees the old crowd and
    // renumbers its agents, so dtCrowdAgent pointers and copied indexes must not be kept across
    // this call. Returns a negative index on failure.
    int AddToCrowd(const float* pos, const dtCrowdAgentParams& params) {
        int idx = crowd->addAgent(pos, &params);
        if (idx < 0 && Grow()) idx = crowd->addAgent(pos, &params);
        return idx;
    }

    // A stopped agent gets a top speed of 0 but keeps its path, so it brakes within its
    // acceleration and can go on later without a new search. Radius and height have a floor of
    // 0.01, and negative speeds and accelerations count as 0.
    dtCrowdAgentParams AgentParams(const NavMeshAgent& a, bool stopped) const {
        dtCrowdAgentParams p{};
        p.radius = std::max(a.radius, 0.01f);
        p.height = std::max(a.height, 0.01f);
        p.maxAcceleration = std::max(a.acceleration, 0.0f);
        p.maxSpeed = stopped ? 0.0f : std::max(a.speed, 0.0f);
        // Far enough to see the centre of the largest parked obstacle before touching it.
        p.collisionQueryRange = p.radius * 12.0f + maxParkedRadius;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = kAgentFlags;
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = 0;
        p.userData = nullptr;
        return p;
    }

    // Puts the agent on the mesh near navPos (taking it out of the crowd first).
    bool Place(AgentSlot& s, const Vector3& navPos) {
        if (s.crowd >= 0) {
            crowd->removeAgent(s.crowd);
            // Cleared before AddToCrowd, so that if the crowd has to grow, this agent is not
            // carried over and then added a second time.
            s.crowd = -1;
        }
        ++version;
        // There is no crowd after a failed build; the query exists whenever the crowd does.
        if (!crowd) return false;
        float p[3], nearest[3];
        NavCoords::ToDetour(navPos, p);
        dtPolyRef ref = 0;
        query->findNearestPoly(p, kPlaceExtents, &filter, &ref, nearest);
        if (!ref) return false;
        s.crowd = AddToCrowd(nearest, AgentParams(*s.agent, s.agent->isStopped));
        return s.crowd >= 0;
    }

    // The search that Place makes, without touching the crowd, so a caller can test a point before
    // giving up the present place.
    bool NearMesh(const Vector3& pos, const float* extents) const {
        if (!query) return false;
        float p[3], nearest[3];
        NavCoords::ToDetour(pos, p);
        dtPolyRef ref = 0;
        query->findNearestPoly(p, extents, &filter, &ref, nearest);
        return ref != 0;
    }

    // The slot must be on the mesh. The result is the point on the mesh, without baseOffset.
    Vector3 NavPos(const AgentSlot& s) const { return NavCoords::FromDetour(crowd->getAgent(s.crowd)->npos); }

    // ---- Paths ----

    static void SetCorridor(dtCrowdAgent& ag, const float* end, const dtPolyRef* path, int n,
                            dtPolyRef targetRef, const float* targetPos) {
        ag.corridor.setCorridor(end, path, n);
        // The nearby walls were gathered for the earlier corridor, so they are dropped for the
        // crowd to gather again.
        ag.boundary.reset();
        // A path that stops at another polygon than the target's is partial, whether the target is
        // unreachable or the path was cut at its capacity.
        ag.partial = path[n - 1] != targetRef;
        ag.targetRef = targetRef;
        dtVcopy(ag.targetPos, targetPos);
        ag.targetPathqRef = DT_PATHQ_INVALID;
        ag.targetReplan = false;
        ag.targetReplanTime = 0;
        // With the state set to valid and no path request open, the crowd follows this corridor at
        // its next update instead of starting its own search.
        ag.targetState = DT_CROWDAGENT_TARGET_VALID;
    }

    // The whole path now, rather than the crowd's few-frames-late sliced search,
    // so the distance is known by the next frame.
    void ComputePath(AgentSlot& s) {
        s.pending = false;
        dtCrowdAgent* ag = crowd->getEditableAgent(s.crowd);
        float target[3], nearest[3];
        NavCoords::ToDetour(s.destination, target);
        dtPolyRef targetRef = 0;
        query->findNearestPoly(target, kTargetExtents, &filter, &targetRef, nearest);
        dtPolyRef startRef = ag->corridor.getFirstPoly();
        dtPolyRef path[kMaxPath];
        int n = 0;
        if (targetRef && startRef)
            query->findPath(startRef, targetRef, ag->npos, nearest, &filter, path, &n, kMaxPath);
        // No polygon near the destination, none under the agent, or no path found: the agent stops
        // and has no path.
        if (n <= 0) {
            ClearPath(s);
            return;
        }
        // A partial path ends at the reachable point nearest the destination.
        float end[3];
        dtVcopy(end, nearest);
        // Example: for a target across a gap, the path ends at the last polygon on this side, and
        // the corridor's end is that polygon's closest point to the target.
        if (path[n - 1] != targetRef) query->closestPointOnPoly(path[n - 1], nearest, end, nullptr);
        SetCorridor(*ag, end, path, n, targetRef, nearest);
        s.hasPath = true;
        ++version;
    }

    // Also works for an agent off the mesh, where just the flags are cleared.
    void ClearPath(AgentSlot& s) {
        s.hasPath = s.pending = false;
        ++version;
        if (s.crowd < 0) return;
        crowd->resetMoveTarget(s.crowd);
        // resetMoveTarget leaves the last desired velocity, which would keep the agent going.
        dtCrowdAgent* ag = crowd->getEditableAgent(s.crowd);
        dtVset(ag->dvel, 0, 0, 0);
        // Shrinks the corridor to the polygon under the agent, and the old corners are dropped
        // with it.
        ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
        ag->ncorners = 0;
    }

    // Sums the legs from the agent through the corners to the end. With the corridor position at 0
    // and corners after legs of 3 and 4, the result is 7. The first eight corners are tried first,
    // as they are enough when the end is among them.
    float PathLength(dtCrowdAgent& ag) {
        if (ag.targetState == DT_CROWDAGENT_TARGET_NONE || ag.targetState == DT_CROWDAGENT_TARGET_FAILED ||
            ag.targetState == DT_CROWDAGENT_TARGET_VELOCITY)
            return kInfinity;
        const float* pos = ag.corridor.getPos();
        float corners[kCorners * 3];
        unsigned char flags[kCorners];
        dtPolyRef refs[kCorners];
        int n = ag.corridor.findCorners(corners, flags, refs, kCorners, query.get(), &filter);
        // With no corner left the end is right ahead, so the direct distance is the length.
        if (n == 0) return dtVdist(pos, ag.corridor.getTarget());
        float sum = 0;
        const float* prev = pos;
        for (int i = 0; i < n; ++i) {
            sum += dtVdist(prev, &corners[i * 3]);
            prev = &corners[i * 3];
        }
        if (flags[n - 1] & DT_STRAIGHTPATH_END) return sum;
        // The end is beyond the corners the crowd steers by: walk the whole corridor.
        int count = 0;
        query->findStraightPath(pos, ag.corridor.getTarget(), ag.corridor.getPath(),
                                ag.corridor.getPathCount(), straight.data(), straightFlags.data(), nullptr,
                                &count, kMaxPath, 0);
        if (count <= 0) return sum;
        sum = 0;
        prev = pos;
        for (int i = 0; i < count; ++i) {
            sum += dtVdist(prev, &straight[i * 3]);
            prev = &straight[i * 3];
        }
        // If the buffer filled before the end was reached, the rest is taken as one straight leg,
        // so the result can be shorter than the real path.
        if (!(straightFlags[count - 1] & DT_STRAIGHTPATH_END)) sum += dtVdist(prev, ag.corridor.getTarget());
        return sum;
    }

    float Remaining(AgentSlot& s) {
        if (!s.hasPath || s.pending || s.crowd < 0) return kInfinity;
        // Any number of calls between two changes of the crowd cost one path walk.
        if (s.remainingVersion != version) {
            s.remaining = PathLength(*crowd->getEditableAgent(s.crowd));
            s.remainingVersion = version;
        }
        return s.remaining;
    }

    // With stoppingDistance 2 an agent halts once 2 or less remains. Its path is kept, so being
    // pushed farther away makes it move again. A distance of 0 switches the check off.
    bool Stopped(AgentSlot& s) {
        const NavMeshAgent& a = *s.agent;
        if (a.isStopped) return true;
        return a.stoppingDistance > 0 && s.hasPath && !s.pending && Remaining(s) <= a.stoppingDistance;
    }

    // ---- The frame ----

    void SyncObstacles() {
        // Recomputed in full, so it shrinks again when the largest obstacle leaves.
        maxParkedRadius = 0;
        for (ObstacleSlot& o : obstacles) {
            const NavMeshObstacle& ob = *o.obstacle;
            if (ob.carving) {
                if (o.crowd >= 0) crowd->removeAgent(o.crowd);
                o.crowd = -1;
                // Lets the obstacle be parked at once if it stops carving, even where it has not
                // moved.
                o.tried = false;
                continue;
            }
            ObstacleCircle c = CircleOf(ob);
            maxParkedRadius = std::max(maxParkedRadius, c.radius);
            dtCrowdAgentParams p{};
            p.radius = std::max(c.radius, 0.01f);
            p.height = std::max(c.height, 0.01f);
            p.collisionQueryRange = p.radius;
            p.pathOptimizationRange = p.radius;
            // A squared distance: shifts of up to 0.01 units are ignored. `placed` changes just
            // when a search is made, so slow drift adds up until it passes the limit.
            bool moved = (c.base - o.placed).sqrMagnitude() > 1e-4f;
            if ((o.crowd < 0 && (!o.tried || moved)) || (o.crowd >= 0 && moved)) {
                o.tried = true;
                o.placed = c.base;
                float pos[3], nearest[3];
                NavCoords::ToDetour(c.base, pos);
                float r = std::max(c.radius, 0.5f);
                // Half sizes. An obstacle 1 high with an agent height of 2 finds mesh up to 3
                // units above or below its base, so one that hangs over the ground or sinks into
                // it is still parked.
                const float ext[3] = {r, settings.agentHeight + c.height, r};
                dtPolyRef ref = 0;
                query->findNearestPoly(pos, ext, &filter, &ref, nearest);
                if (!ref) {
                    if (o.crowd >= 0) crowd->removeAgent(o.crowd);
                    o.crowd = -1;
                    continue;
                }
                if (o.crowd < 0) {
                    o.crowd = AddToCrowd(nearest, p);
                    if (o.crowd < 0) continue;
                    // Not simulated: it never moves nor gets pushed, yet others see it as a neighbour.
                    crowd->getEditableAgent(o.crowd)->state = DT_CROWDAGENT_STATE_INVALID;
                } else {
                    dtCrowdAgent* ag = crowd->getEditableAgent(o.crowd);
                    dtVcopy(ag->npos, nearest);
                    // Moves the corridor along with the position, so it does not still name the
                    // polygon of the old place.
                    ag->corridor.reset(ref, nearest);
                }
            }
            if (o.crowd >= 0 && !SameParams(crowd->getAgent(o.crowd)->params, p))
                crowd->updateAgentParameters(o.crowd, &p);
        }
    }

    // Brings one agent's component and transform into the crowd before the step. The order
    // matters: the position is settled first, then the path is computed from it, and then Stopped
    // can measure that path to choose the speed.
    void SyncIn(AgentSlot& s) {
        NavMeshAgent& a = *s.agent;
        Transform& tr = a.transform();
        Vector3 offset(0, a.baseOffset, 0);
        if (s.crowd < 0) {
            // An agent off the mesh cannot be given a path, so the request is dropped rather than
            // left pending.
            s.pending = false;
            s.followTransform = a.updatePosition;
            return;
        }
        // updatePosition was just switched on: the transform jumps to the simulated agent, instead
        // of its old position being taken for an outside move.
        if (a.updatePosition && !s.followTransform) {
            tr.set_position(NavPos(s) + offset);
            s.written = tr.position();
        } else if (a.updatePosition && (tr.position() - s.written).sqrMagnitude() > kMovedSqr) {
            // Moved from outside: the agent goes with it and keeps its destination.
            bool had = s.hasPath;
            s.written = tr.position();
            if (!Place(s, s.written - offset)) {
                s.hasPath = s.pending = false;
                s.followTransform = a.updatePosition;
                return;
            }
            // Place added the agent anew without a corridor, so the path has to be searched again
            // from the new position.
            if (had) s.pending = true;
        }
        s.followTransform = a.updatePosition;
        if (s.pending) ComputePath(s);
        dtCrowdAgentParams p = AgentParams(a, Stopped(s));
        if (!SameParams(crowd->getAgent(s.crowd)->params, p)) crowd->updateAgentParameters(s.crowd, &p);
    }

    void SyncOut(AgentSlot& s, float dt) {
        if (s.crowd < 0) return;
        NavMeshAgent& a = *s.agent;
        Transform& tr = a.transform();
        const dtCrowdAgent* ag = crowd->getAgent(s.crowd);
        if (a.updatePosition) {
            tr.set_position(NavCoords::FromDetour(ag->npos) + Vector3(0, a.baseOffset, 0));
            // Read back instead of keeping the computed value, so the next SyncIn compares two
            // results of the same call and does not take rounding for a move.
            s.written = tr.position();
        }
        if (a.updateRotation && dt > 0) {
            Vector3 v = NavCoords::FromDetour(ag->vel);
            v.y = 0;
            // Below 0.001 units per second the direction is mostly noise, so the agent keeps its
            // facing.
            if (v.sqrMagnitude() > 1e-6f) {
                // Yaw 0 looks along +Z: a velocity of (1, 0, 0) gives atan2(1, 0), or 90 degrees.
                // With angularSpeed 120 and dt 0.1 the turn is at most 12 degrees this frame.
                float target = std::atan2(v.x, v.z) * Mathf::Rad2Deg;
                float yaw = Mathf::MoveTowardsAngle(tr.eulerAngles().y, target, a.angularSpeed * dt);
                tr.set_rotation(Quaternion::Euler(0, yaw, 0));
            }
        }
    }

    // Returns nullptr for an agent that is not registered here. The check of the stored pointer
    // catches an index whose slot now belongs to another agent.
    AgentSlot* SlotOf(const NavMeshAgent& a) {
        if (a.navSlot_ < 0 || a.navSlot_ >= static_cast<int>(agents.size())) return nullptr;
        AgentSlot& s = agents[a.navSlot_];
        return s.agent == &a ? &s : nullptr;
    }
};

NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {}

// Components can outlive the world, so their back pointers are cleared and their later OnDisable
// does not reach into freed memory.
NavWorld::~NavWorld() {
    for (NavSurface* s : impl_->surfaces) s->nav_ = nullptr;
    for (auto& o : impl_->obstacles) o.obstacle->nav_ = nullptr;
    for (auto& s : impl_->agents)
        if (s.agent) {
            s.agent->nav_ = nullptr;
            s.agent->navSlot_ = -1;
        }
}

// Rebuilds even when nothing changed, which also replaces the crowd; the mesh data may still come
// from the cache.
bool NavWorld::Build() {
    return impl_->Rebuild();
}

void NavWorld::Invalidate() {
    // The present mesh stays in use until the next EnsureMesh. Unchanged input can still be
    // answered by NavMeshCache, so this does not by itself make Recast run again.
    impl_->baked = false;
}

bool NavWorld::HasMesh() const {
    return impl_->mesh != nullptr;
}

const NavBuildSettings& NavWorld::settings() const {
    return impl_->settings;
}

void NavWorld::SetSettings(const NavBuildSettings& settings) {
    impl_->settings = settings;
    // The geometry keys do not contain the settings, so without this the change would go
    // unnoticed.
    impl_->baked = false;
}

// With dt 0 nothing is simulated, but obstacles, outside moves, parameters and pending paths are
// still taken in.
void NavWorld::Navigation(float dt) {
    Impl& m = *impl_;
    bool anyAgent = std::any_of(m.agents.begin(), m.agents.end(), [](const auto& s) { return s.agent; });
    // Without agents nothing needs the mesh, so none is built here.
    if (!anyAgent) return;
    if (!m.EnsureMesh()) {
        for (auto& s : m.agents) s.pending = false;
        return;
    }
    m.SyncObstacles();
    for (auto& s : m.agents)
        if (s.agent) m.SyncIn(s);
    if (dt > 0) {
        m.crowd->update(dt, nullptr);
        // Agents have moved, so each cached remaining distance is out of date.
        ++m.version;
    }
    for (auto& s : m.agents)
        if (s.agent) m.SyncOut(s, dt);
}

// Answers the destinations still pending when it runs, so their distances are known before the
// next crowd step. Without any it returns early and does not even compare the geometry.
void NavWorld::EndFrame(float /*dt*/) {
    Impl& m = *impl_;
    bool anyPending =
        std::any_of(m.agents.begin(), m.agents.end(), [](const auto& s) { return s.agent && s.pending; });
    if (!anyPending) return;
    if (!m.EnsureMesh()) {
        for (auto& s : m.agents) s.pending = false;
        return;
    }
    for (auto& s : m.agents)
        if (s.agent && s.pending) {
            if (s.crowd >= 0)
                m.ComputePath(s);
            else
                s.pending = false;
        }
}

void NavWorld::AddSurface(NavSurface& surface) {
    // No flag is needed: the new surface changes the key, which the next EnsureMesh sees.
    impl_->surfaces.push_back(&surface);
}

void NavWorld::RemoveSurface(NavSurface& surface) {
    std::erase(impl_->surfaces, &surface);
}

void NavWorld::AddObstacle(NavMeshObstacle& obstacle) {
    Impl::ObstacleSlot slot;
    slot.obstacle = &obstacle;
    // A carving obstacle takes effect through the key, any other at the next SyncObstacles.
    impl_->obstacles.push_back(slot);
}

void NavWorld::RemoveObstacle(NavMeshObstacle& obstacle) {
    auto& list = impl_->obstacles;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->obstacle == &obstacle) {
            // Takes the parked agent out too, or agents would go on steering round an obstacle
            // that is gone.
            if (it->crowd >= 0 && impl_->crowd) impl_->crowd->removeAgent(it->crowd);
            list.erase(it);
            return;
        }
}

void NavWorld::AddAgent(NavMeshAgent& agent) {
    Impl& m = *impl_;
    // Done before the slot is filled, so a rebuild here does not place the new agent as well.
    m.EnsureMesh();
    auto free = std::find_if(m.agents.begin(), m.agents.end(), [](const auto& s) { return !s.agent; });
    if (free == m.agents.end()) free = m.agents.insert(m.agents.end(), Impl::AgentSlot{});
    *free = Impl::AgentSlot{};
    free->agent = &agent;
    agent.navSlot_ = static_cast<int>(free - m.agents.begin());
    Transform& tr = agent.transform();
    free->written = tr.position();
    free->followTransform = agent.updatePosition;
    // On failure the agent stays registered but off the mesh. Moving its transform does not place
    // it; a Warp or a rebuild can.
    if (!m.Place(*free, free->written - Vector3(0, agent.baseOffset, 0)))
        Log::Warning("NavMeshAgent on '" + agent.gameObject().name() +
                     "' is not close enough to a navigation mesh");
}

void NavWorld::RemoveAgent(NavMeshAgent& agent) {
    Impl::AgentSlot* s = impl_->SlotOf(agent);
    if (!s) return;
    if (s->crowd >= 0 && impl_->crowd) impl_->crowd->removeAgent(s->crowd);
    *s = Impl::AgentSlot{};
    agent.navSlot_ = -1;
    ++impl_->version;
}

bool NavWorld::SetDestination(NavMeshAgent& agent, const Vector3& target) {
    Impl& m = *impl_;
    if (!m.SlotOf(agent) || !m.EnsureMesh()) return false;
    Impl::AgentSlot& s = *m.SlotOf(agent);
    // A refused target leaves the earlier destination and path as they were. The agent's own place
    // is checked after EnsureMesh, as a rebuild may have changed it.
    if (s.crowd < 0 || !m.NearMesh(target, kTargetExtents)) return false;
    s.destination = target;
    // The path is computed later, by Navigation or EndFrame. Until then the remaining distance is
    // infinite, so an old path is not mistaken for arrival.
    s.pending = true;
    return true;
}

bool NavWorld::Warp(NavMeshAgent& agent, const Vector3& position) {
    Impl& m = *impl_;
    if (!m.SlotOf(agent)) return false;
    m.EnsureMesh();
    Impl::AgentSlot& s = *m.SlotOf(agent);
    Vector3 offset(0, agent.baseOffset, 0);
    // A failed warp leaves the agent where it was.
    if (!m.NearMesh(position - offset, kPlaceExtents)) return false;
    // A warp gives up the path and any request, unlike a move of the transform, which keeps the
    // destination.
    s.hasPath = s.pending = false;
    if (!m.Place(s, position - offset)) return false;
    // With updatePosition off the transform is left alone, and the new place shows through
    // NextPosition.
    if (agent.updatePosition) {
        agent.transform().set_position(m.NavPos(s) + offset);
        s.written = agent.transform().position();
    }
    return true;
}

// Infinite for an agent that is unregistered, off the mesh, without a path or still waiting for
// one, so a test for a small distance fails in all these cases.
float NavWorld::RemainingDistance(const NavMeshAgent& agent) {
    Impl::AgentSlot* s = impl_->SlotOf(agent);
    return s ? impl_->Remaining(*s) : kInfinity;
}

// The simulated position with baseOffset added, which a caller can follow itself when
// updatePosition is off. Off the mesh it is the transform's own position.
Vector3 NavWorld::NextPosition(const NavMeshAgent& agent) const {
    Impl::AgentSlot* s = impl_->SlotOf(agent);
    if (!s || s->crowd < 0) return agent.transform().position();
    return impl_->NavPos(*s) + Vector3(0, agent.baseOffset, 0);
}

Vector3 NavWorld::Velocity(const NavMeshAgent& agent) const {
    Impl::AgentSlot* s = impl_->SlotOf(agent);
    if (!s || s->crowd < 0) return Vector3::zero();
    return NavCoords::FromDetour(impl_->crowd->getAgent(s->crowd)->vel);
}

// Stays true while a replacement path is pending; PathPending tells the two cases apart.
bool NavWorld::HasPath(const NavMeshAgent& agent) const {
    Impl::AgentSlot* s = impl_->SlotOf(agent);
    return s && s->crowd >= 0 && s->hasPath;
}

bool NavWorld::PathPending(const NavMeshAgent& agent) const {
    Impl::AgentSlot* s = impl_->SlotOf(agent);
    return s && s->pending;
}

bool NavWorld::IsOnNavMesh(const NavMeshAgent& agent) const {
    Impl::AgentSlot* s = impl_->SlotOf(agent);
    return s && s->crowd >= 0;
}

}  // namespace engine
