/*
 * Registers the list row so that a template can fill Index and Check_Box_Img by name.
 */
#include "core/LANGUAGE_LIST_ITEM_Script.h"

#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/Image.h"

GRIMHOLD_COMPONENT(LANGUAGE_LIST_ITEM_Script, "LANGUAGE_LIST_ITEM_Script",
                   t.Field("Index", &LANGUAGE_LIST_ITEM_Script::Index)
                       .Field("Check_Box_Img", &LANGUAGE_LIST_ITEM_Script::Check_Box_Img))
