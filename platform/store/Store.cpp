/*
 * Plays an in-app store from a script, with purchases that survive a restart. Initialize turns the
 * game's catalogue into priced products and hands over a controller, through which the game starts
 * purchases. A purchase that is taken joins the open transactions, which are mirrored in a file,
 * and is then reported to the listener. It leaves the list only when it is finished, which Report
 * does when the listener answers Complete; what is still open is reported again after the next
 * successful Initialize.
 */
#include "platform/store/Store.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "platform/core/AnswerQueue.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

const char* PurchaseName(StoreScript::Purchase p) {
    switch (p) {
        case StoreScript::Purchase::Succeed:
            return "succeed";
        case StoreScript::Purchase::Fail:
            return "fail";
        case StoreScript::Purchase::Cancel:
            return "cancel";
        case StoreScript::Purchase::Pending:
            return "pending";
        case StoreScript::Purchase::Never:
            return "never";
    }
    return "succeed";
}

// Compares against PurchaseName, so the accepted words and the recorded ones cannot drift apart. A
// new answer has to be added to this list as well as to the switch. The match is exact, including
// letter case.
std::optional<StoreScript::Purchase> ParsePurchase(const std::string& text) {
    for (auto p : {StoreScript::Purchase::Succeed, StoreScript::Purchase::Fail, StoreScript::Purchase::Cancel,
                   StoreScript::Purchase::Pending, StoreScript::Purchase::Never})
        if (text == PurchaseName(p)) return p;
    return std::nullopt;
}

// Title, description and availability are not kept, so a transaction read back from the file has
// only the starting values of a new StoreProduct for them.
nlohmann::json ToJson(const StoreProduct& p) {
    return {{"definition_id", p.definitionId},
            {"store_id", p.storeSpecificId},
            {"price_text", p.localizedPriceString},
            {"price", p.localizedPrice},
            {"currency", p.isoCurrencyCode},
            {"transaction", p.transactionId},
            {"receipt", p.receipt}};
}

std::optional<StoreProduct> FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    StoreProduct p;
    // at() throws on a missing key and get() on a wrong type, so one bad field discards the whole
    // transaction rather than yielding a half-filled one.
    try {
        p.definitionId = j.at("definition_id").get<std::string>();
        p.storeSpecificId = j.at("store_id").get<std::string>();
        p.localizedPriceString = j.at("price_text").get<std::string>();
        p.localizedPrice = j.at("price").get<double>();
        p.isoCurrencyCode = j.at("currency").get<std::string>();
        p.transactionId = j.at("transaction").get<std::string>();
        p.receipt = j.at("receipt").get<std::string>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return p;
}

// The text opens a quote before "store." that the caller has to close after the key: passing
// `store_name" must be a text` logs `"store.store_name" must be a text`.
void Warn(const std::string& what) {
    engine::Log::Warning(std::string("platform settings: \"store.") + what);
}

}  // namespace

// ---- Controller --------------------------------------------------------------------------

const std::vector<StoreProduct>& StoreController::products() const {
    return store_.products_;
}

const StoreProduct* StoreController::WithID(std::string_view storeSpecificId) const {
    return store_.Find(storeSpecificId);
}

void StoreController::InitiatePurchase(const StoreProduct& product) {
    store_.Purchase(product);
}

// ---- Store ---------------------------------------------------------------------------------

Store& Store::Current() {
    return engine::Runtime::Current().Service<Store>();
}

Store::Store() : recorder_(kService) {
    const fs::path& dir = engine::Runtime::Current().dataDir();
    // Has to be set before LoadOpen, which reads from it. Without a data directory it stays empty,
    // and open transactions then live in memory only.
    if (!dir.empty()) openFile_ = dir / "platform" / "store_transactions.json";
    LoadScript();
    LoadOpen();
}

void Store::LoadScript() {
    const nlohmann::json s = PlatformSettings::Current().Section(kService);
    auto texts = [&](const char* key, std::vector<std::string>& into) {
        auto it = s.find(key);
        if (it == s.end()) return;
        if (!it->is_array()) return Warn(std::string(key) + "\" must be a list of product ids");
        // Entries that are not texts are skipped without a warning; the rest of the list still
        // counts.
        for (auto& v : *it)
            if (v.is_string()) into.push_back(v.get<std::string>());
    };
    if (auto it = s.find("store_name"); it != s.end()) {
        if (it->is_string())
            script_.storeName = it->get<std::string>();
        else
            Warn("store_name\" must be a text");
    }
    // Only the exact text "reverse" turns the order round; another value leaves the catalogue's
    // order.
    if (auto it = s.find("order"); it != s.end()) script_.reverseOrder = *it == "reverse";
    texts("unlisted", script_.unlisted);
    texts("unavailable", script_.unavailable);
    if (auto it = s.find("prices"); it != s.end() && it->is_object()) {
        for (auto& [id, p] : it->items()) {
            // The object check comes first because value() throws on anything else. A missing
            // field becomes null and fails its type check. A bad entry is skipped alone, and its
            // product falls back to the made-up price in Initialize.
            if (!p.is_object() || !p.value("text", nlohmann::json()).is_string() ||
                !p.value("decimal", nlohmann::json()).is_number() ||
                !p.value("currency", nlohmann::json()).is_string()) {
                Warn("prices." + id + "\" needs \"text\", \"decimal\" and \"currency\"");
                continue;
            }
            script_.prices[id] = {p["text"].get<std::string>(), p["decimal"].get<double>(),
                                  p["currency"].get<std::string>()};
        }
    }
    if (auto it = s.find("purchase"); it != s.end()) {
        // A single value is treated as a list of one, so "fail" and ["fail"] mean the same.
        // Unknown words are warned about and left out, which moves later answers forward:
        // ["succeed", "oops", "fail"] gives "fail" to the second purchase.
        for (auto& v : it->is_array() ? *it : nlohmann::json::array({*it})) {
            std::optional<StoreScript::Purchase> p;
            if (v.is_string()) p = ParsePurchase(v.get<std::string>());
            if (p)
                script_.purchases.push_back(*p);
            else
                Warn("purchase\" must be \"succeed\", \"fail\", \"cancel\", \"pending\" or \"never\"");
        }
    }
    if (auto it = s.find("pending_seconds"); it != s.end() && it->is_number())
        script_.pendingSeconds = it->get<double>();
    if (auto it = s.find("receipt"); it != s.end() && it->is_string())
        script_.receipt = it->get<std::string>();
}

void Store::LoadOpen() {
    if (openFile_.empty()) return;
    std::error_code ec;
    if (!fs::exists(openFile_, ec)) return;
    std::ifstream in(openFile_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    // Broken text does not throw; it parses to a discarded value, which is no array and so ends
    // here too.
    if (!doc.is_array()) {
        engine::Log::Warning("store: " + openFile_.string() + " is not a list of transactions; ignored");
        return;
    }
    // Entries that cannot be read are dropped, and the next SaveOpen writes the file without them.
    for (auto& j : doc)
        if (auto p = FromJson(j)) open_.push_back(*p);
}

void Store::SaveOpen() const {
    if (openFile_.empty()) return;
    nlohmann::json doc = nlohmann::json::array();
    for (const StoreProduct& p : open_) doc.push_back(ToJson(p));
    std::error_code ec;
    fs::create_directories(openFile_.parent_path(), ec);
    // The list is written to a side file and renamed over the real one, so a write that fails
    // halfway leaves the previous list intact. The process id keeps two processes from writing to
    // the same side file.
    fs::path temp = openFile_;
    temp += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        // Pushes buffered text out so that the check below sees a failed write. The enclosing
        // block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            engine::Log::Warning("store: cannot write " + temp.string());
            return;
        }
    }
    fs::rename(temp, openFile_, ec);
    if (ec) engine::Log::Warning("store: cannot write " + openFile_.string());
}

// Needs the transaction id to be set already, as the id goes into the inner and the outer layer
// and into the token. Each dump() turns a layer into a text that the next one holds as a string,
// so a reader has to parse three times. The callers pass state 4 while payment is pending and 0
// once it is paid.
std::string Store::MakeReceipt(const std::string& storeName, const StoreProduct& p, int purchaseState) {
    // The store's layout: the purchase data is JSON inside JSON inside JSON.
    nlohmann::ordered_json inner = {{"orderId", p.transactionId},
                                    {"productId", p.storeSpecificId},
                                    {"purchaseState", purchaseState},
                                    {"purchaseToken", "token-" + p.transactionId}};
    nlohmann::ordered_json payload = {{"json", inner.dump()}, {"signature", "headless"}};
    nlohmann::ordered_json receipt = {
        {"Store", storeName}, {"TransactionID", p.transactionId}, {"Payload", payload.dump()}};
    return receipt.dump();
}

void Store::Initialize(std::vector<ProductDefinition> catalogue, StoreListener listener) {
    ServiceScript service = PlatformSettings::Current().Script(kService);
    recorder_.Record({{"call", "Initialize"},
                      {"products", catalogue.size()},
                      {"answer", PlatformSettings::AnswerName(service.answer)}});
    // Stored before any return, because the queued answers look the handlers up in `listener_`
    // when they run.
    listener_ = std::move(listener);
    catalogue_ = std::move(catalogue);
    if (service.answer == Answer::Never) return;
    const double delay = service.AnswerDelay();
    if (service.answer == Answer::Fail || service.offline) {
        AnswerQueue::Current().PostAfter(delay, [this] {
            if (listener_.onInitializeFailed)
                listener_.onInitializeFailed(InitializationFailureReason::PurchasingUnavailable,
                                             "the store is out of reach");
        });
        return;
    }
    std::vector<StoreProduct> products;
    // The product list is worked out now and only delivered later, so script changes made during
    // the delay do not affect it.
    for (size_t k = 0; k < catalogue_.size(); ++k) {
        const ProductDefinition& def = catalogue_[k];
        auto sid = def.storeIds.find(script_.storeName);
        StoreProduct p;
        p.definitionId = def.id;
        // A product without an id for the scripted store goes by its catalogue id. The script's
        // "unlisted", "unavailable" and "prices" are matched against this resulting id.
        p.storeSpecificId = sid == def.storeIds.end() ? def.id : sid->second;
        // An unlisted product is missing from the store altogether, whereas an unavailable one is
        // delivered but marked as not for sale.
        if (std::ranges::find(script_.unlisted, p.storeSpecificId) != script_.unlisted.end()) continue;
        p.availableToPurchase =
            std::ranges::find(script_.unavailable, p.storeSpecificId) == script_.unavailable.end();
        if (auto price = script_.prices.find(p.storeSpecificId); price != script_.prices.end()) {
            p.localizedPriceString = price->second.text;
            p.localizedPrice = price->second.decimal;
            p.isoCurrencyCode = price->second.currency;
        } else {
            // The price follows from the place in the catalogue: the first product costs 0.99
            // ("$0.99"), the third 2.99. Unlisted products still use up their place, so hiding one
            // does not change the prices of the others.
            p.localizedPrice = 0.99 + static_cast<double>(k);
            char text[32];
            std::snprintf(text, sizeof text, "$%.2f", p.localizedPrice);
            p.localizedPriceString = text;
            p.isoCurrencyCode = "USD";
        }
        p.localizedTitle = "Product " + p.storeSpecificId;
        p.localizedDescription = "Headless store product";
        products.push_back(std::move(p));
    }
    // Done after pricing, so each product keeps the price of its catalogue place whatever the
    // delivery order.
    if (script_.reverseOrder) std::ranges::reverse(products);
    AnswerQueue::Current().PostAfter(delay, [this, products = std::move(products)]() mutable {
        // Reached when the catalogue is empty or the script unlists all of it. The products and
        // controller of an earlier Initialize are left as they were.
        if (products.empty()) {
            if (listener_.onInitializeFailed)
                listener_.onInitializeFailed(InitializationFailureReason::NoProductsAvailable,
                                             "no product of the catalogue is sold");
            return;
        }
        // Products, ready flag and controller are all in place before onInitialized, so the game
        // may look up products from inside that handler.
        products_ = std::move(products);
        ready_ = true;
        controller_.emplace(*this);
        recorder_.Record({{"answer", "initialized"}, {"open_transactions", open_.size()}});
        if (listener_.onInitialized) listener_.onInitialized(*controller_, extensions_);
        // What the game never finished comes again, as on a real store.
        std::vector<StoreProduct> replay = open_;
        // Runs over a copy because Report may finish a transaction and erase it from `open_`,
        // which would break a loop over the list itself.
        for (StoreProduct& p : replay) Report(std::move(p));
    });
}

// Looks by the store's id, not the catalogue's, and gives null when nothing matches. The pointer
// leads into `products_`, so it must not be kept across another successful Initialize, which
// replaces that list.
const StoreProduct* Store::Find(std::string_view storeSpecificId) const {
    for (const StoreProduct& p : products_)
        if (p.storeSpecificId == storeSpecificId) return &p;
    return nullptr;
}

void Store::Purchase(const StoreProduct& product) {
    ++purchasesStarted_;
    StoreScript::Purchase answer = StoreScript::Purchase::Succeed;
    if (!script_.purchases.empty()) {
        // Scripted answers are used in turn and the last one repeats: with fail, succeed, the
        // first purchase takes index 0, the second index 1, and the third min(2, 1) = 1,
        // succeeding again. An empty list means each one succeeds.
        answer = script_.purchases[std::min(nextPurchase_, script_.purchases.size() - 1)];
        ++nextPurchase_;
    }
    // A product can have one open transaction at a time. Those loaded from the file count too, so
    // a purchase left unfinished before a restart still blocks a new one.
    const bool open = std::ranges::any_of(
        open_, [&](const StoreProduct& p) { return p.storeSpecificId == product.storeSpecificId; });
    recorder_.Record({{"call", "InitiatePurchase"},
                      {"product", product.storeSpecificId},
                      {"answer", open ? "existing purchase pending" : PurchaseName(answer)}});
    // Captures the product by value, since the caller's reference may be gone by the time the
    // answer is delivered.
    auto fail = [this, product](PurchaseFailureReason reason, std::string description) {
        AnswerQueue::Current().PostAfter(PlatformSettings::Current().Script(kService).AnswerDelay(),
                                         [this, product, reason, description] {
                                             if (listener_.onPurchaseFailed)
                                                 listener_.onPurchaseFailed(product, reason, description);
                                         });
    };
    // Comes before the scripted answer, so even "never" gives a failure here. The refused attempt
    // has already used up its turn in the script.
    if (open) return fail(PurchaseFailureReason::ExistingPurchasePending, "a purchase of it is pending");
    switch (answer) {
        case StoreScript::Purchase::Never:
            return;
        case StoreScript::Purchase::Fail:
            return fail(PurchaseFailureReason::PaymentDeclined, "the payment was declined");
        case StoreScript::Purchase::Cancel:
            return fail(PurchaseFailureReason::UserCancelled, "the player cancelled");
        case StoreScript::Purchase::Succeed:
        case StoreScript::Purchase::Pending:
            break;
    }
    const bool pending = answer == StoreScript::Purchase::Pending;
    StoreProduct purchased = product;
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    // The counter tells apart purchases made within the same millisecond, the process id those of
    // different processes. Uniqueness matters because Finish and the pending timer find a
    // transaction by this id alone.
    purchased.transactionId = "GPA." + std::to_string(ms) + "-" + std::to_string(::getpid()) + "-" +
                              std::to_string(++transactionCounter_);
    // Made after the transaction id, which the receipt contains. A scripted receipt is used word
    // for word, whatever the payment state.
    purchased.receipt =
        script_.receipt ? *script_.receipt : MakeReceipt(script_.storeName, purchased, pending ? 4 : 0);
    // The store has taken the purchase: it stays open until the game completes it.
    open_.push_back(purchased);
    // Saved before the answer is queued, so if the process ends in between, the purchase is loaded
    // and reported at the next start.
    SaveOpen();
    const double delay = PlatformSettings::Current().Script(kService).AnswerDelay();
    // A pending purchase is reported here as well, with a receipt in state 4, and a second time
    // once the payment has gone through.
    AnswerQueue::Current().PostAfter(delay, [this, purchased] { Report(purchased); });
    if (pending && script_.pendingSeconds > 0.0) {
        // Carries the id rather than an iterator, because `open_` may grow or shrink during the
        // wait. With a delay of 0.5 and pendingSeconds 3, this is due at 3.5. A pendingSeconds of
        // zero or less means the payment does not complete.
        AnswerQueue::Current().PostAfter(
            delay + script_.pendingSeconds, [this, id = purchased.transactionId] {
                auto it =
                    std::ranges::find_if(open_, [&](const StoreProduct& p) { return p.transactionId == id; });
                // The game has already completed the transaction, so there is nothing left to
                // report.
                if (it == open_.end()) return;
                if (!script_.receipt) it->receipt = MakeReceipt(script_.storeName, *it, 0);
                // The paid receipt replaces the pending one in the file before the report, so a
                // restart reports the purchase as paid.
                SaveOpen();
                recorder_.Record({{"event", "PendingPaymentCompleted"}, {"transaction", id}});
                Report(*it);
            });
    }
}

// Takes its own copy, as Finish may erase the element of `open_` that the caller passed. Without a
// handler nothing is recorded and the transaction stays open for a later Initialize.
void Store::Report(StoreProduct purchased) {
    if (!listener_.processPurchase) return;
    const std::string id = purchased.transactionId;
    const ProcessingResult result = listener_.processPurchase(purchased);
    recorder_.Record({{"report", purchased.storeSpecificId},
                      {"transaction", id},
                      {"result", result == ProcessingResult::Complete ? "complete" : "pending"}});
    if (result == ProcessingResult::Complete) Finish(id);
}

void Store::Finish(const std::string& transactionId) {
    auto it =
        std::ranges::find_if(open_, [&](const StoreProduct& p) { return p.transactionId == transactionId; });
    // An unknown id is ignored, so finishing the same transaction twice does no harm and causes no
    // extra write.
    if (it == open_.end()) return;
    open_.erase(it);
    SaveOpen();
}

}  // namespace platform
