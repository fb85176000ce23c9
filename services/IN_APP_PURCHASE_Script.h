#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/PersistentSingleton.h"
#include "core/Shared_Types.h"

namespace platform {
class StoreController;
class ExtensionProvider;
struct StoreProduct;
enum class InitializationFailureReason;
enum class PurchaseFailureReason;
enum class ProcessingResult;
}  // namespace platform

// In-app purchases: the catalogue of the 19 consumable products per store, the
// store's start-up and prices, purchases and the shared purchase state that the
// purchase screens watch (through IN_APP_PURCHASE_Driver).
//
// Goods are granted here, by product, through the hub's InApp_Purchase_Grant,
// and saved before the store is told the purchase is complete; so a purchase
// the store replays at start, or completes while no screen watches, is granted
// all the same, and a purchase interrupted before its grant comes again at the
// next start. A transaction is granted once: its id is kept with the grant.
class IN_APP_PURCHASE_Script : public PersistentSingleton<IN_APP_PURCHASE_Script, "IN_APP_PURCHASE_Script"> {
  public:
    static constexpr int Product_Count = 19;
    static constexpr size_t Granted_Transactions_MAX = 32;
    static constexpr const char* Granted_Transactions_Key = "InApp_Granted_Transactions";

    IN_APP_PURCHASE_Script();

    // Start-up; called by the hub and each time the currency shop shows gold.
    void InApp_Purchaser_Init(bool debug);
    void InApp_Buy_Start(const std::string& id);
    void InApp_ConsumeProduct(const std::string& id);
    // The attribution event of a granted purchase (no revenue).
    void Adjust_IAP_Success();

    // Store listener operations.
    void OnInitialized(platform::StoreController& controller, platform::ExtensionProvider& extensions);
    void OnInitializeFailed(platform::InitializationFailureReason reason);
    void OnInitializeFailed(platform::InitializationFailureReason reason, const std::string& message);
    platform::ProcessingResult ProcessPurchase(const platform::StoreProduct& purchased);
    void OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason);
    void OnPurchaseFailed(const platform::StoreProduct& product, const std::string& description);

    // The "purchaseState" of a purchase record: 0 when the record has none;
    // nothing when it names one that cannot be read (missing or not a number).
    static std::optional<int> Receipt_Purchase_State(std::string_view receipt);
    // Index of a store id in InApp_ID; -1 when it is none of ours.
    int Product_Index(std::string_view id) const;

    std::array<std::string, Product_Count> Google_InApp_ID;
    std::array<std::string, Product_Count> IOS_InApp_ID;
    std::vector<std::string> InApp_ID;
    std::vector<std::string> Product_Price;
    INAPP_BUY_STATE InApp_Buy_State = INAPP_BUY_STATE::IDLE;
    bool Debug_Check = true;
    platform::StoreController* IStore_Controller = nullptr;
    platform::ExtensionProvider* IExtension_Provider = nullptr;
    std::vector<std::string> Consume_Fail_ProductId;
    std::vector<std::string> Consume_Fail_transactionIdentifier;

    // The purchase the state is about: counted up by each InApp_Buy_Start, so a
    // screen knows the outcome is its own; the product; and whether its grant
    // also brought the first-purchase package.
    int InApp_Buy_Serial = 0;
    std::string InApp_Buy_Product_ID;
    bool InApp_First_Package_Granted = false;

  private:
    void Log(const std::string& line) const;
    // True while the purchase of this store id is the one in flight.
    bool Watched(std::string_view id) const;
    void Buy_Finished(std::string_view id, INAPP_BUY_STATE state, bool firstPackage = false);
    bool Transaction_Granted(const std::string& transactionId) const;
    void Transaction_Granted_Save(const std::string& transactionId);
};
