#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Identity of an engine object in the process-wide slot table. A slot's
// generation changes when its object goes, so stale handles read as empty.
struct ObjectId {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

// Base of game objects and components: a name and a slot in the table.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // Creation order across the process; stable ordering key for queries.
    uint64_t Serial() const { return serial_; }

    static Object* Resolve(ObjectId id);

  private:
    ObjectId id_;
    uint64_t serial_;
};

}  // namespace engine
