#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/PlatformSettings.h"
#include "platform/core/Recorder.h"

namespace platform {

enum class ProductType { Consumable, NonConsumable };

// One product of the game's catalogue: its id, type, and its id at each store
// by store name ("GooglePlay", "AppleAppStore").
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::map<std::string, std::string> storeIds;
};

// A product as the store reports it; a purchased one carries its transaction.
struct StoreProduct {
    std::string definitionId;
    std::string storeSpecificId;
    bool availableToPurchase = true;
    std::string localizedPriceString;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    double localizedPrice = 0.0;
    std::string transactionId;
    std::string receipt;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    UserCancelled,
    PaymentDeclined,
    Unknown
};
// What the game answers for a processed purchase: done with it, or not yet.
enum class ProcessingResult { Complete, Pending };

class Store;
// The store's handles once it is ready.
class StoreController {
  public:
    explicit StoreController(Store& store) : store_(store) {}
    const std::vector<StoreProduct>& products() const;
    // The product by its store-specific id; nullptr when the store has none.
    const StoreProduct* WithID(std::string_view storeSpecificId) const;
    void InitiatePurchase(const StoreProduct& product);

  private:
    Store& store_;
};
class ExtensionProvider {};

// The game's listener; its operations run on the main thread.
struct StoreListener {
    std::function<void(StoreController&, ExtensionProvider&)> onInitialized;
    std::function<void(InitializationFailureReason, const std::string& message)> onInitializeFailed;
    std::function<ProcessingResult(const StoreProduct& purchased)> processPurchase;
    std::function<void(const StoreProduct& product, PurchaseFailureReason, const std::string& description)>
        onPurchaseFailed;
};

// How the store answers. Purchases take the next entry of `purchases` (the
// last repeats; empty: succeed): succeed, fail (declined), cancel, pending
// (reported with purchase state 4; the payment completes once `pendingSeconds`
// have passed, never when 0 or less), never (no report).
struct StoreScript {
    enum class Purchase { Succeed, Fail, Cancel, Pending, Never };
    std::string storeName = "GooglePlay";
    bool reverseOrder = false;             // report the catalogue back to front
    std::vector<std::string> unlisted;     // store ids the store does not know
    std::vector<std::string> unavailable;  // store ids it lists but does not sell
    // Per store id: price text, decimal price and currency; others get defaults.
    struct Price {
        std::string text;
        double decimal = 0.0;
        std::string currency;
    };
    std::map<std::string, Price> prices;
    std::vector<Purchase> purchases;
    double pendingSeconds = 0.0;
    std::optional<std::string> receipt;  // a fixed receipt text for every purchase
};

// Stand-in for the store purchasing SDK. Initialisation answers the listener
// through the main-thread answer queue after the service's delay ("store" in
// the platform settings: answer/delay/offline; an offline or failing store
// reports PurchasingUnavailable; "store_name", "order": "reverse", "unlisted",
// "unavailable", "prices" {id: {"text", "decimal", "currency"}}, "purchase"
// (one answer or a list of "succeed|fail|cancel|pending|never"),
// "pending_seconds" and "receipt").
//
// A purchase the store has taken stays open until the game answers Complete
// for it: open purchases are kept in <dataDir>/platform/store_transactions.json
// (in memory without a data directory) and reported again after the next
// initialisation, as a real store replays what the game never finished. Every
// call is recorded (<dataDir>/platform/store.jsonl). Main thread only.
class Store {
  public:
    static constexpr const char* kService = "store";

    static Store& Current();
    Store();

    void Initialize(std::vector<ProductDefinition> catalogue, StoreListener listener);
    bool ready() const { return ready_; }

    StoreScript& script() { return script_; }
    // Transactions taken by the store and not completed by the game.
    std::vector<StoreProduct> OpenTransactions() const { return open_; }
    int purchasesStarted() const { return purchasesStarted_; }
    std::vector<nlohmann::ordered_json> Records() const { return recorder_.Entries(); }

    // A receipt in the store's own layout with the given purchase state.
    static std::string MakeReceipt(const std::string& storeName, const StoreProduct& product,
                                   int purchaseState);

  private:
    friend class StoreController;
    void Purchase(const StoreProduct& product);
    void Report(StoreProduct purchased);
    void Finish(const std::string& transactionId);
    void LoadOpen();
    void SaveOpen() const;
    void LoadScript();
    const StoreProduct* Find(std::string_view storeSpecificId) const;

    Recorder recorder_;
    StoreScript script_;
    std::filesystem::path openFile_;
    StoreListener listener_;
    std::vector<ProductDefinition> catalogue_;
    std::vector<StoreProduct> products_;
    std::vector<StoreProduct> open_;
    std::optional<StoreController> controller_;
    ExtensionProvider extensions_;
    bool ready_ = false;
    size_t nextPurchase_ = 0;
    int purchasesStarted_ = 0;
    uint64_t transactionCounter_ = 0;
};

}  // namespace platform
