#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

// One row of the currency shop: the amount it delivers and its price.
class SHOP_LIST_ITEM_Script : public engine::Component {
  public:
    engine::Ref<engine::Text> Count_Text;
    engine::Ref<engine::Text> Price_Text;

    void Row_Set(const std::string& count, const std::string& price);
};
