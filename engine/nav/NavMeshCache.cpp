/*
 * Keeps a few built meshes in one process-wide list, ordered by last use and searched by comparing
 * complete keys. Find and Store each flatten the input and settings into a Key before taking the
 * mutex, so the lock covers just the list work. The data is handed out as a shared pointer to
 * const, so an entry can be dropped while a caller still holds its mesh.
 */
#include "engine/nav/NavMeshCache.h"

#include <cstdint>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

// The input's exact bits, with every list's length ahead of it, so two keys
// are equal only when Recast would be given the same numbers.
using Key = std::vector<uint32_t>;

// Comparing bits rather than floats makes 0.0 and -0.0 different keys, while a NaN matches the
// same NaN.
void Put(Key& key, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    key.push_back(bits);
}

void Put(Key& key, const Vector3& v) {
    Put(key, v.x);
    Put(key, v.y);
    Put(key, v.z);
}

void PutCount(Key& key, size_t n) {
    key.push_back(static_cast<uint32_t>(n));
}

Key KeyOf(const NavBuildInput& in, const NavBuildSettings& s) {
    Key key;
    // A hull is counted as 25 words: its length plus 8 corners of 3 floats. A wrong estimate costs
    // at most a reallocation.
    key.reserve(16 + in.vertices.size() * 3 + in.triangles.size() + in.cylinders.size() * 5 + in.hulls.size() * 25);
    Put(key, s.agentRadius);
    Put(key, s.agentHeight);
    Put(key, s.maxClimb);
    Put(key, s.maxSlope);
    Put(key, s.cellSize);
    Put(key, s.cellHeight);
    key.push_back(static_cast<uint32_t>(s.tileCells));
    PutCount(key, in.vertices.size());
    for (const Vector3& v : in.vertices) Put(key, v);
    PutCount(key, in.triangles.size());
    for (int t : in.triangles) key.push_back(static_cast<uint32_t>(t));
    PutCount(key, in.hulls.size());
    for (const std::vector<Vector3>& hull : in.hulls) {
        PutCount(key, hull.size());
        for (const Vector3& v : hull) Put(key, v);
    }
    PutCount(key, in.cylinders.size());
    for (const NavBuildInput::Cylinder& c : in.cylinders) {
        Put(key, c.base);
        Put(key, c.radius);
        Put(key, c.height);
    }
    return key;
}

struct Entry {
    Key key;
    std::shared_ptr<const NavMeshData> data;
};

struct Shelf {
    std::mutex mutex;
    std::vector<Entry> entries;  // most recently used first
};

Shelf& TheShelf() {
    static Shelf store;
    return store;
}

}  // namespace

std::shared_ptr<const NavMeshData> NavMeshCache::Find(const NavBuildInput& input,
                                                      const NavBuildSettings& settings) {
    Key key = KeyOf(input, settings);
    Shelf& store = TheShelf();
    std::lock_guard lock(store.mutex);
    for (size_t i = 0; i < store.entries.size(); ++i)
        if (store.entries[i].key == key) {
            Entry hit = std::move(store.entries[i]);
            store.entries.erase(store.entries.begin() + static_cast<std::ptrdiff_t>(i));
            // Moving a hit to the front keeps the back entry the least recently used.
            store.entries.insert(store.entries.begin(), std::move(hit));
            return store.entries.front().data;
        }
    return nullptr;
}

void NavMeshCache::Store(const NavBuildInput& input, const NavBuildSettings& settings,
                         std::shared_ptr<const NavMeshData> data) {
    Key key = KeyOf(input, settings);
    Shelf& store = TheShelf();
    std::lock_guard lock(store.mutex);
    // Two threads can miss on one key and both build; the later Store replaces the earlier entry,
    // so a key is held once.
    std::erase_if(store.entries, [&](const Entry& e) { return e.key == key; });
    store.entries.insert(store.entries.begin(), Entry{std::move(key), std::move(data)});
    if (store.entries.size() > kEntries) store.entries.resize(kEntries);
}

void NavMeshCache::Clear() {
    Shelf& store = TheShelf();
    std::lock_guard lock(store.mutex);
    store.entries.clear();
}

}  // namespace engine
