/*
 * Writes one error line naming the asker, the partner and the reason.
 */
#include "gameplay/Partner_Link.h"

void Partner_Link::Missing(std::string_view name, std::string_view asker, const std::string& what) {
    engine::Log::Error(std::string(asker) + ": partner \"" + std::string(name) + "\" not found (" + what +
                       ")");
}
