/*
 * Registers the row layout component with the fields from LinearLayoutFields.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/ui/LinearLayoutFields.h"

namespace engine {

GRIMHOLD_COMPONENT(HorizontalLayoutGroup, "HorizontalLayoutGroup", LinearLayoutFields(t))

}  // namespace engine
