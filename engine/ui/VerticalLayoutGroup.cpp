/*
 * Registers the column layout with the fields LinearLayoutFields adds.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/ui/LinearLayoutFields.h"

namespace engine {

GRIMHOLD_COMPONENT(VerticalLayoutGroup, "VerticalLayoutGroup", LinearLayoutFields(t))

}  // namespace engine
