/*
 * Connects the game to the platform store: it registers the product ids, fills in prices when the
 * store answers, sends purchases off and grants what the store confirms. A product's position in
 * the id list is its identity throughout, for prices and grants alike. InApp_Buy_Start opens a new
 * serial and moves the shared state to BUY_START; the store's answer comes back through
 * ProcessPurchase or OnPurchaseFailed. Granting does not depend on that state, which serves only
 * to tell a waiting screen how its own purchase ended.
 */
#include "services/IN_APP_PURCHASE_Script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

#include "core/DEFINE_Script.h"
#include "core/Game_Settings.h"
#include "core/Link_Script.h"
#include "core/SAVE_Script.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefStore.h"
#include "platform/core/StartupJournal.h"
#include "platform/store/Store.h"
#include "services/ATTRIBUTION_EVENT_Script.h"

namespace {

// The order is the product index that InApp_ID, Product_Price and InApp_Purchase_Grant share, so
// moving a word would sell one product and grant another. The size is fixed: a missing word would
// leave a null pointer for the constructor to build a string from.
constexpr std::array<const char*, IN_APP_PURCHASE_Script::Product_Count> kProductWords = {
    "gold_1",      "gold_2",        "gold_3",         "gold_4",           "gold_5",
    "gold_6",      "gold_7",        "package_1",      "package_2",        "package_3",
    "package_4",   "swpackage_1",   "removead_1",     "survivalweapon_1", "survivalweapon_ai_1",
    "swpackage_2", "sw_bundlepack", "def_bundlepack", "all_bundlepack"};
constexpr int kRemoveAdIndex = 12;

// The casts matter: isspace is undefined for a negative char, which bytes of non-ASCII text can
// be. Text of nothing but spaces gives "".
std::string Trim(std::string_view text) {
    size_t a = 0, b = text.size();
    while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
    return std::string(text.substr(a, b - a));
}

const char* ReasonName(platform::InitializationFailureReason reason) {
    switch (reason) {
        case platform::InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case platform::InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case platform::InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

const char* ReasonName(platform::PurchaseFailureReason reason) {
    switch (reason) {
        case platform::PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case platform::PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case platform::PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case platform::PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case platform::PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case platform::PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

// "{0}" in the line becomes the value.
std::string Format1(std::string line, const std::string& value) {
    if (auto at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, value);
    return line;
}

}  // namespace

IN_APP_PURCHASE_Script::IN_APP_PURCHASE_Script() {
    for (int k = 0; k < Product_Count; ++k) {
        Google_InApp_ID[k] = std::string("google_grimhold_") + kProductWords[k];
        // Index 12 has its own word on iOS: ios_grimhold_removead_11 against
        // google_grimhold_removead_1. The other products use the same word in both stores, such as
        // gold_1 at index 0.
        IOS_InApp_ID[k] =
            std::string("ios_grimhold_") + (k == kRemoveAdIndex ? "removead_11" : kProductWords[k]);
    }
}

void IN_APP_PURCHASE_Script::Log(const std::string& line) const {
    if (Debug_Check) engine::Log::Debug(line);
}

void IN_APP_PURCHASE_Script::InApp_Purchaser_Init(bool debug) {
    platform::StartupJournal::Append("IN_APP_PURCHASE_Script.InApp_Purchaser_Init");
    if (Debug_Check) engine::Log::Debug("[IAP] 과금 초기화 시작");
    Debug_Check = debug;
    // Both pointers are set together in OnInitialized, so once the store has started, a repeated
    // call changes nothing but Debug_Check.
    if (IStore_Controller && IExtension_Provider) {
        Log("[IAP] 이미 과금 초기화 되어있습니다.");
        return;
    }
    const char* storeName = nullptr;
    const std::array<std::string, Product_Count>* ids = nullptr;
    if (DEFINE_Script::Define_OS == DEFINE_OS::IOS) {
        storeName = "AppleAppStore";
        ids = &IOS_InApp_ID;
    } else if (DEFINE_Script::Define_OS == DEFINE_OS::ANDROID) {
        storeName = "GooglePlay";
        ids = &Google_InApp_ID;
    }
    std::vector<platform::ProductDefinition> catalogue;
    // On an OS other than iOS and Android no list is chosen: InApp_ID is left as it was and the
    // store receives an empty catalogue.
    if (ids) {
        InApp_ID.assign(ids->begin(), ids->end());
        for (const std::string& id : InApp_ID)
            catalogue.push_back({id, platform::ProductType::Consumable, {{storeName, id}}});
    }
    // The callbacks hold a Ref instead of a plain pointer because the store may call them after
    // this object is gone; each one asks the Ref first.
    engine::Ref<IN_APP_PURCHASE_Script> self(this);
    platform::StoreListener listener;
    listener.onInitialized = [self](platform::StoreController& c, platform::ExtensionProvider& e) {
        if (auto* iap = self.Get()) iap->OnInitialized(c, e);
    };
    listener.onInitializeFailed = [self](platform::InitializationFailureReason r,
                                         const std::string& message) {
        if (auto* iap = self.Get()) iap->OnInitializeFailed(r, message);
    };
    // The store holds a purchase open until Complete: while this object is
    // gone (a process ending) the purchase stays open for the next start.
    listener.processPurchase = [self](const platform::StoreProduct& p) {
        auto* iap = self.Get();
        return iap ? iap->ProcessPurchase(p) : platform::ProcessingResult::Pending;
    };
    listener.onPurchaseFailed = [self](const platform::StoreProduct& p, platform::PurchaseFailureReason r,
                                       const std::string&) {
        if (auto* iap = self.Get()) iap->OnPurchaseFailed(p, r);
    };
    platform::Store::Current().Initialize(std::move(catalogue), std::move(listener));
}

// Keeps pointers to the store's controller and extensions without owning them. From here on
// InApp_Buy_Start can reach the store, and the filled price list tells the driver that buying is
// possible.
void IN_APP_PURCHASE_Script::OnInitialized(platform::StoreController& controller,
                                           platform::ExtensionProvider& extensions) {
    IStore_Controller = &controller;
    IExtension_Provider = &extensions;
    // Entry k is the price of InApp_ID[k], whatever order the store lists them in.
    Product_Price.assign(InApp_ID.size(), std::string());
    // If the store lists gold_3 before gold_1, entry 2 is filled first and entry 0 next. A product
    // the store leaves out keeps an empty price, and one that is not in InApp_ID is skipped.
    for (const platform::StoreProduct& p : controller.products()) {
        const int k = Product_Index(p.definitionId);
        if (k >= 0) Product_Price[k] = p.localizedPriceString;
        if (Debug_Check) {
            std::ostringstream line;
            line << "[IAP] Product.metadata = " << p.storeSpecificId << ", "
                 << (p.availableToPurchase ? "True" : "False") << ", " << p.localizedPriceString << ", "
                 << p.localizedTitle << ", " << p.localizedDescription << ", " << p.isoCurrencyCode << ", "
                 << p.localizedPrice;
            engine::Log::Debug(line.str());
        }
    }
    Log("[IAP] 결제 초기화 완료");
}

void IN_APP_PURCHASE_Script::OnInitializeFailed(platform::InitializationFailureReason reason) {
    Log(Format1("[IAP] 초기화 실패 : {0}", ReasonName(reason)));
}

// A failed start leaves the controller null and the prices empty, so a later InApp_Purchaser_Init
// goes through the whole set-up again.
void IN_APP_PURCHASE_Script::OnInitializeFailed(platform::InitializationFailureReason reason,
                                                const std::string& message) {
    Log(Format1("[IAP] 초기화 실패 : {0}", std::string(ReasonName(reason)) + " : " + message));
}

int IN_APP_PURCHASE_Script::Product_Index(std::string_view id) const {
    auto it = std::ranges::find(InApp_ID, id);
    return it == InApp_ID.end() ? -1 : static_cast<int>(it - InApp_ID.begin());
}

// Each way out leaves a state the driver can report: a check that fails sets BUY_FAIL at once, and
// a purchase that is sent off stays at BUY_START until the store answers.
void IN_APP_PURCHASE_Script::InApp_Buy_Start(const std::string& id) {
    engine::Log::Debug("[IAP] Buy Start");
    Link_Script::i()->Loading_Rotate(true);
    // A new purchase: whatever an earlier one left in the state is not this one's.
    ++InApp_Buy_Serial;
    InApp_Buy_Product_ID = id;
    InApp_First_Package_Granted = false;
    InApp_Buy_State = INAPP_BUY_STATE::IDLE;
    // The editor build grants directly, without ProcessPurchase, so no transaction id is stored
    // and no revenue event is sent.
    if (DEFINE_Script::Define_DEVICE == DEFINE_DEVICE::EDITOR) {
        engine::Log::Debug("[IAP] Editor Buy");
        const int k = Product_Index(id);
        const Link_Script::INAPP_GRANT_RESULT grant = Link_Script::i()->InApp_Purchase_Grant(k);
        InApp_First_Package_Granted = grant.First_Package_Granted;
        InApp_Buy_State = grant.Goods_Granted ? INAPP_BUY_STATE::BUY_SUCCESS : INAPP_BUY_STATE::BUY_FAIL;
        return;
    }
    Log("[IAP] 결제 시작");
    if (!IStore_Controller) {
        Log("[IAP] 구매 실패 : IStore_Controller == null");
        InApp_Buy_State = INAPP_BUY_STATE::BUY_FAIL;
        return;
    }
    const platform::StoreProduct* product = IStore_Controller->WithID(id);
    if (!product) {
        Log("[IAP] 구매 실패 : _Product == null");
        InApp_Buy_State = INAPP_BUY_STATE::BUY_FAIL;
        return;
    }
    if (!product->availableToPurchase) {
        Log("[IAP] 구매 실패 : _Product.availableToPurchase == false");
        InApp_Buy_State = INAPP_BUY_STATE::BUY_FAIL;
        return;
    }
    Log("[IAP] 구매 시도 : Product_ID = " + id);
    // Set before the request goes out: if the store answered during the call, Watched would
    // otherwise be false and the outcome would be lost to the screen.
    InApp_Buy_State = INAPP_BUY_STATE::BUY_START;
    IStore_Controller->InitiatePurchase(*product);
}

// Both tests are needed. The state lets the first outcome through and shuts out later ones; the id
// keeps a replayed purchase of another product from ending the one on screen.
bool IN_APP_PURCHASE_Script::Watched(std::string_view id) const {
    return InApp_Buy_State == INAPP_BUY_STATE::BUY_START && InApp_Buy_Product_ID == id;
}

// Passes an outcome to the screen if it belongs to the purchase being waited for and otherwise
// drops it. Dropping it costs the player nothing, since the grant has been made by then.
void IN_APP_PURCHASE_Script::Buy_Finished(std::string_view id, INAPP_BUY_STATE state, bool firstPackage) {
    if (!Watched(id)) return;
    InApp_First_Package_Granted = firstPackage;
    InApp_Buy_State = state;
}

// Finds the state by cutting the text into pieces instead of parsing JSON, so it also works where
// the record is nested as an escaped string. For example, {\"purchaseState\":0} gives the pieces
// "{", "purchaseState" and "0}", and the piece after the name is reduced to 0. The first
// purchaseState found decides.
std::optional<int> IN_APP_PURCHASE_Script::Receipt_Purchase_State(std::string_view receipt) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : receipt) {
        if (c == '"' || c == ',' || c == ':' || c == '\\') {
            if (!piece.empty()) pieces.push_back(std::move(piece));
            // A moved-from string has unspecified contents, so it is cleared before the next piece
            // is collected.
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (Trim(pieces[k]) != "purchaseState") continue;
        if (k + 1 >= pieces.size()) return std::nullopt;
        // The state may close its object ("0}"): the closers go with the spaces.
        std::string value = Trim(pieces[k + 1]);
        while (!value.empty() && (value.back() == '}' || value.back() == ']')) value.pop_back();
        // Trimmed again because spaces may stand before the closers: "0 }" becomes "0 " and then
        // "0".
        value = Trim(value);
        int s = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), s);
        // The number must fill the whole piece: "4x" parses as 4 but stops early, so it counts as
        // unreadable.
        if (value.empty() || error != std::errc() || end != value.data() + value.size()) return std::nullopt;
        return s;
    }
    // A record without the field counts as state 0, which ProcessPurchase goes on to grant.
    return 0;
}

bool IN_APP_PURCHASE_Script::Transaction_Granted(const std::string& transactionId) const {
    if (transactionId.empty()) return false;
    std::string list = SAVE_Script::LoadData_Get_String(Granted_Transactions_Key);
    std::istringstream in(list);
    for (std::string id; std::getline(in, id, '\n');)
        if (id == transactionId) return true;
    return false;
}

// Rewrites the list with the new id at the end, one id per line, so the oldest stand first.
// ProcessPurchase calls it inside its batch, next to the grant it belongs to.
void IN_APP_PURCHASE_Script::Transaction_Granted_Save(const std::string& transactionId) {
    if (transactionId.empty()) return;
    std::vector<std::string> ids;
    std::istringstream in(SAVE_Script::LoadData_Get_String(Granted_Transactions_Key));
    for (std::string id; std::getline(in, id, '\n');)
        if (!id.empty()) ids.push_back(id);
    ids.push_back(transactionId);
    // With 33 ids and a maximum of 32, the first one is dropped. A transaction that has left the
    // list is no longer recognised by Transaction_Granted.
    if (ids.size() > Granted_Transactions_MAX) ids.erase(ids.begin(), ids.end() - Granted_Transactions_MAX);
    std::string list;
    for (const std::string& id : ids) list += id + "\n";
    SAVE_Script::SaveData(Granted_Transactions_Key, list);
    SAVE_Script::SaveData_Record();
}

// The result tells the store what to do next: Complete closes the purchase, Pending keeps it open
// so that it is delivered again. The checks run from the receipt to the product to the
// transaction, and goods are granted after all three.
platform::ProcessingResult IN_APP_PURCHASE_Script::ProcessPurchase(const platform::StoreProduct& purchased) {
    Log("[IAP] 클라이언트 영수증 처리 시작");
    const std::string& id = purchased.definitionId;
    const std::optional<int> state = Receipt_Purchase_State(purchased.receipt);
    // The shared state is not touched, so a waiting screen stays at BUY_START until the driver's
    // time limit turns it into the pending note.
    if (state && *state == 4) return platform::ProcessingResult::Pending;
    // An unreadable state or any other number than 0 is closed without a grant, and a waiting
    // screen is told it failed.
    if (!state || *state != 0) {
        Log("[IAP] 영수증 처리 실패");
        Buy_Finished(id, INAPP_BUY_STATE::BUY_FAIL);
        return platform::ProcessingResult::Complete;
    }
    if (id.empty()) {
        engine::Log::Debug("[IAP] 구매 실패 : 상품 ID 없음");
        Buy_Finished(id, INAPP_BUY_STATE::BUY_FAIL);
        return platform::ProcessingResult::Complete;
    }
    const int k = Product_Index(id);
    if (k < 0) {
        // Not a product of this build: nothing to grant, and kept open at the
        // store, so a build that knows it can still grant it.
        engine::Log::Error("[IAP] purchase of an unknown product: " + id);
        Buy_Finished(id, INAPP_BUY_STATE::BUY_FAIL);
        return platform::ProcessingResult::Pending;
    }
    Log("[IAP] args.purchasedProduct.definition.id = " + id);
    // A replay of a purchase that already had its goods is closed without a second grant. The
    // screen gets BUY_SUCCESS, with the first-package flag left false because nothing was granted
    // this time.
    if (Transaction_Granted(purchased.transactionId)) {
        Log("[IAP] 이미 지급된 거래 : " + purchased.transactionId);
        Buy_Finished(id, INAPP_BUY_STATE::BUY_SUCCESS);
        return platform::ProcessingResult::Complete;
    }
    if (!Watched(id)) engine::Log::Debug("[IAP] 화면 없이 지급 : " + id);
    // The goods and the note that this transaction has had them reach the store
    // together: a kill between the two must not grant the replayed purchase twice.
    Link_Script::INAPP_GRANT_RESULT grant;
    {
        engine::PrefStore::Batch batch(*SAVE_Script::Bound());
        grant = Link_Script::i()->InApp_Purchase_Grant(k);
        Transaction_Granted_Save(purchased.transactionId);
        if (!batch.Commit()) engine::Log::Error("[IAP] the grant of " + id + " could not be saved");
    }
    Log("[IAP] 영수증 처리 성공");
    // Sent here and not by the driver, so purchases granted without a screen count as revenue too.
    // Replays have returned above and are not counted twice.
    ATTRIBUTION_EVENT_Script::i()->Attribution_Event(Game_Settings::Text("adjust_iap_revenue_token"),
                                                     purchased.localizedPrice, purchased.isoCurrencyCode);
    Buy_Finished(id, INAPP_BUY_STATE::BUY_SUCCESS, grant.First_Package_Granted);
    return platform::ProcessingResult::Complete;
}

// A cancelled or declined purchase reaches the screen through Buy_Finished, so a failure for a
// product nobody is waiting for is logged and changes no state.
void IN_APP_PURCHASE_Script::OnPurchaseFailed(const platform::StoreProduct& product,
                                              platform::PurchaseFailureReason reason) {
    Log(Format1("[IAP] 결제 실패 : {0}", ReasonName(reason)));
    Buy_Finished(product.definitionId, INAPP_BUY_STATE::BUY_FAIL);
}

void IN_APP_PURCHASE_Script::OnPurchaseFailed(const platform::StoreProduct& product,
                                              const std::string& description) {
    Log("[IAP] 결제 실패 : " + description);
    Buy_Finished(product.definitionId, INAPP_BUY_STATE::BUY_FAIL);
}

// Writes a log line and nothing else; a purchase is closed by the Complete that ProcessPurchase
// returns.
void IN_APP_PURCHASE_Script::InApp_ConsumeProduct(const std::string& id) {
    Log("[IAP] 소비 요청 : " + id);
}

// Called by the driver when a screen sees BUY_SUCCESS, so a purchase granted with no screen
// watching sends the revenue event without this one.
void IN_APP_PURCHASE_Script::Adjust_IAP_Success() {
    ATTRIBUTION_EVENT_Script::i()->Attribution_Event(Game_Settings::Text("adjust_iap_success_token"));
}
