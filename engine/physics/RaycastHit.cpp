/*
 * Builds a hit from a collider, so the caller supplies just the point, normal and distance.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

RaycastHit RaycastHit::On(Collider& collider, Vector3 point, Vector3 normal, float distance) {
    RaycastHit h;
    GameObject& go = collider.gameObject();
    h.collider = &collider;
    h.gameObject = &go;
    h.rigidbody = collider.attachedRigidbody();
    // Tag, layer and root still come from the collider: a hit on a child of the body's object
    // reports the child's tag with the body's transform.
    h.transform = h.rigidbody ? &h.rigidbody->transform() : &collider.transform();
    h.root = &collider.transform().root().gameObject();
    h.tag = go.tag();
    h.layer = go.layer();
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    return h;
}

}  // namespace engine
