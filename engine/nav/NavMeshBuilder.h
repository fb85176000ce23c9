#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// How the walkable mesh is voxelised. One agent size is baked into the mesh
// (its radius keeps the mesh away from edges and carved obstacles); agents of
// other sizes walk the same mesh.
struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;   // step height an agent walks up
    float maxSlope = 45.0f;  // degrees
    float cellSize = 0.25f;  // horizontal voxel size; smaller is finer and slower
    float cellHeight = 0.1f;
    int tileCells = 64;  // tile side in cells; tiles keep each build step small
};

// Geometry in engine (left-handed) world coordinates.
struct NavBuildInput {
    // Three indices per triangle. A triangle is walkable when its front face
    // (clockwise seen from the front, the engine's convention) points up
    // within the slope limit.
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    // Volumes cut out of the mesh: a prism over the convex hull of the points
    // (in X-Z) spanning their height range, or an upright cylinder. Walkable
    // ground up to one agent height below a volume is cut too, as an agent
    // cannot stand there.
    struct Cylinder {
        Vector3 base;  // centre of the bottom
        float radius = 0;
        float height = 0;
    };
    std::vector<std::vector<Vector3>> hulls;
    std::vector<Cylinder> cylinders;
};

// Built navigation data: Detour's tiled-mesh parameters (in Detour's
// right-handed coordinates) and one opaque tile blob per tile that has
// walkable polygons, ready for dtNavMesh::init and addTile. Kept in plain
// types so no Recast or Detour type leaves the engine's sources.
struct NavMeshData {
    float origin[3] = {0, 0, 0};
    float tileSize = 0;  // world units, the same along X and Z
    int maxTiles = 0;
    int maxPolysPerTile = 0;
    std::vector<std::vector<unsigned char>> tiles;
};

// Builds tiled Detour navigation data with Recast.
class NavMeshBuilder {
  public:
    // False on failure, with the reason in *error.
    static bool Build(const NavBuildInput& input, const NavBuildSettings& settings, NavMeshData& out,
                      std::string* error);
};

}  // namespace engine
