#pragma once

#include "modes/Mode_Open_Notice_Script.h"

// The notice's own type, so its template names it; the behaviour is shared.
class PVP_MODE_OPEN_UI_Script : public Mode_Open_Notice_Script {};
