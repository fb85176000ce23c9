#pragma once

#include "core/Shared_Types.h"

// The platform and the kind of build the game runs as. Both hold 0 (ANDROID,
// EDITOR) until the hub's creation runs Define_Init; nothing changes them later,
// except tests, which set them and go back with Define_Init. Readers test them
// at the moment of use.
//
// The build's values are compile-time settings: GRIMHOLD_DEFINE_OS (0 Android,
// 1 iOS, 2 other) and GRIMHOLD_DEFINE_DEVICE (0 editor, 1 device); unset, the
// build is an Android device build, so the desktop player runs every device
// path against the platform stand-ins.
struct DEFINE_Script {
    static DEFINE_OS Define_OS;
    static DEFINE_DEVICE Define_DEVICE;

    // Sets both flags to the build's values.
    static void Define_Init();
};
