/*
 * Runs the purchase service and its per-screen driver against a scripted store on a headless
 * phone. A typical test scripts the store, launches the hub, calls Buy_Start, and polls Buy_Watch
 * frame by frame until an outcome comes; it then checks the gold, the first-purchase value, the
 * open transactions and the attribution events. Whatever shapes start-up has to be scripted after
 * Boot and before Launch, because Launch starts the services. Drivers share one InApp_Buy_State in
 * the service, so a finished purchase must leave it at IDLE for the next one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ServicePhone.h"
#include "core/Game_Settings.h"
#include "core/SAVE_Script.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "platform/event_attribution/EventAttribution.h"
#include "platform/store/Store.h"
#include "services/IN_APP_PURCHASE_Driver.h"
#include "services/IN_APP_PURCHASE_Script.h"

using platform::Store;
using platform::StoreScript;
using Outcome = IN_APP_PURCHASE_Driver::BUY_OUTCOME;
namespace fs = std::filesystem;

namespace {

// Gold of shop rows 50000 + k in the test tables (main + bonus).
constexpr int kGoldPack[] = {100, 550, 1150, 3600, 6500, 14000, 45000};

// The base fixture boots the phone but does not launch the hub, so each test can arrange the store
// first and then call Launch itself.
class Purchases : public services_test::ServicePhoneTest {
  protected:
    // Looked up on each call and not cached, because Boot and Relaunch replace the runtime in the
    // middle of a test.
    IN_APP_PURCHASE_Script* iap() { return IN_APP_PURCHASE_Script::i(); }
    Store& store() { return Store::Current(); }
    bool Busy() { return Link_Script::i()->Loading_Rotate_Check(); }
    bool PanelOpen(const char* name) {
        // Boot creates the Canvas, and the lookup is dereferenced unchecked, so this needs a
        // booted phone. Panels are looked up under the Canvas by name.
        engine::Transform* canvas = &engine::GameObject::Find("Canvas")->transform();
        return canvas->Find(name) != nullptr;
    }
    // Watches for up to `seconds`, as a screen does every frame.
    IN_APP_PURCHASE_Driver::Buy_Result Watch(IN_APP_PURCHASE_Driver& driver, double seconds = 1) {
        // A second is 64 frames, so 9.9 seconds gives 634 passes (f from 0 to 633, below 633.6).
        for (int f = 0; f < seconds * 64; ++f) {
            auto r = driver.Buy_Watch();
            // Also stops when the driver is no longer waiting, so a driver without a purchase
            // returns NONE at once instead of using up the time.
            if (r.Outcome != Outcome::NONE || !driver.Buy_Waiting()) return r;
            phone_.Step();
        }
        // The loop polls before it steps, so an outcome that arrives in the last frame is seen
        // only by this extra look.
        return driver.Buy_Watch();
    }
    std::vector<nlohmann::ordered_json> AttributionEvents() {
        std::vector<nlohmann::ordered_json> out;
        // Delivered records without an "event" key are dropped, so the counts in the tests cover
        // events alone.
        for (auto& e : platform::EventAttribution::Current().Delivered())
            if (e.contains("event")) out.push_back(e);
        return out;
    }
};

TEST_F(Purchases, TheCatalogueFollowsThePlatformsStore) {
    struct Case {
        DEFINE_OS os;
        const char* store;
        const char* first;
        const char* removeAd;
    };
    for (const Case& c :
         {Case{DEFINE_OS::ANDROID, "GooglePlay", "google_grimhold_gold_1", "google_grimhold_removead_1"},
          Case{DEFINE_OS::IOS, "AppleAppStore", "ios_grimhold_gold_1", "ios_grimhold_removead_11"}}) {
        // A new process for each case, so that the catalogue is built again for that platform.
        phone_.Boot();
        platform::PlatformSettings::Current();
        // The store name has to be in place before Launch, which starts the purchase service and
        // with it the catalogue.
        Store::Current().script().storeName = c.store;
        phone_.Launch(c.os);
        ASSERT_EQ(iap()->InApp_ID.size(), 19u) << c.store;
        EXPECT_EQ(iap()->InApp_ID[0], c.first);
        EXPECT_EQ(iap()->InApp_ID[12], c.removeAd);
        // Compares the last 14 characters, the length of "all_bundlepack", so one check serves
        // both platform prefixes.
        EXPECT_EQ(iap()->InApp_ID[18].substr(iap()->InApp_ID[18].size() - 14), "all_bundlepack");
        // The store knows each product under its own id for this store name.
        ASSERT_NE(iap()->IStore_Controller, nullptr) << c.store;
        // Looking up index 12 by its platform id shows that the catalogue ids and the ids
        // registered with the store agree.
        EXPECT_NE(iap()->IStore_Controller->WithID(c.removeAd), nullptr) << c.store;
        EXPECT_EQ(iap()->Product_Price.size(), 19u);
    }
    // A platform that is neither: no catalogue, and the store never gets ready.
    phone_.Boot();
    phone_.Launch(DEFINE_OS::UNKNOWN);
    EXPECT_TRUE(iap()->InApp_ID.empty());
    EXPECT_EQ(iap()->IStore_Controller, nullptr);
    EXPECT_TRUE(iap()->Product_Price.empty());
}

TEST_F(Purchases, PricesMatchTheirProductsWhateverOrderTheStoreReports) {
    // With the report order reversed, a price copied by position would land on the wrong product;
    // the first and last products get distinct prices to expose that.
    store().script().reverseOrder = true;
    store().script().prices["google_grimhold_gold_1"] = {"₩1,200", 1200, "KRW"};
    store().script().prices["google_grimhold_all_bundlepack"] = {"₩99,000", 99000, "KRW"};
    store().script().unlisted = {"google_grimhold_package_2"};
    phone_.Launch();
    // An unlisted product keeps its slot: the list still has 19 entries and index 8 is empty, so
    // later indexes do not shift.
    ASSERT_EQ(iap()->Product_Price.size(), 19u);
    EXPECT_EQ(iap()->Product_Price[0], "₩1,200");
    EXPECT_EQ(iap()->Product_Price[18], "₩99,000");
    EXPECT_EQ(iap()->Product_Price[1], "$1.99");
    EXPECT_EQ(iap()->Product_Price[8], "");  // the store does not list it
}

TEST_F(Purchases, InitialisingAgainOnceReadyOnlyTakesTheDebugFlag) {
    phone_.Launch();
    ASSERT_NE(iap()->IStore_Controller, nullptr);
    // An unchanged record count after the second call shows that the store was not asked to
    // initialise again.
    const size_t records = store().Records().size();
    engine::LogCapture log;
    iap()->InApp_Purchaser_Init(true);
    EXPECT_TRUE(iap()->Debug_Check);
    EXPECT_EQ(store().Records().size(), records);
    EXPECT_TRUE(log.Contains("[IAP] 이미 과금 초기화 되어있습니다."));
}

TEST_F(Purchases, AStoreThatFailsToStartIsTriedAgainByTheNextCall) {
    // Set before Launch, because the hub's start-up makes the first attempt.
    platform::PlatformSettings::Current().SetAnswer(Store::kService, platform::Answer::Fail);
    phone_.Launch();
    EXPECT_EQ(iap()->IStore_Controller, nullptr);
    platform::PlatformSettings::Current().SetAnswer(Store::kService, platform::Answer::Succeed);
    iap()->InApp_Purchaser_Init(false);
    // The store answers during a frame, so the controller exists only after this step.
    phone_.Step();
    EXPECT_NE(iap()->IStore_Controller, nullptr);
    EXPECT_EQ(iap()->Product_Price.size(), 19u);
}

TEST_F(Purchases, ASuccessfulPurchaseIsGrantedByItsProductAndReported) {
    // The number differs from the display text on purpose: 12000.5 in the revenue event below can
    // come only from the decimal price, not from the text.
    store().script().prices["google_grimhold_gold_3"] = {"₩12,000", 12000.5, "KRW"};
    Link_Script* hub = phone_.Launch();
    const int gold = hub->User_Gold;
    IN_APP_PURCHASE_Driver driver;
    engine::LogCapture log;
    // Product indexes count from 0, so index 2 is google_grimhold_gold_3, and kGoldPack[2] adds
    // 1150 gold.
    ASSERT_TRUE(driver.Buy_Start(2));
    EXPECT_TRUE(Busy());
    EXPECT_TRUE(driver.Buy_Waiting());
    EXPECT_EQ(iap()->InApp_Buy_State, INAPP_BUY_STATE::BUY_START);
    auto result = Watch(driver);
    EXPECT_EQ(result.Outcome, Outcome::SUCCESS);
    EXPECT_EQ(result.Product_Index, 2);
    EXPECT_TRUE(result.First_Package_Granted);
    EXPECT_EQ(hub->User_Gold, gold + kGoldPack[2]);
    // 100 marks that a first purchase was granted; the failure cases below expect 0.
    EXPECT_EQ(hub->First_InApp_Check_Load(), 100);
    EXPECT_FALSE(Busy());
    EXPECT_EQ(iap()->InApp_Buy_State, INAPP_BUY_STATE::IDLE);
    EXPECT_TRUE(store().OpenTransactions().empty());
    EXPECT_TRUE(log.Contains("[IAP] Buy Start"));

    // The store's confirmation carries the decimal price and the ISO currency;
    // the screen's grant event follows without revenue.
    auto events = AttributionEvents();
    // ASSERT, because the two checks after it index into the list.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (nlohmann::ordered_json{{"event", Game_Settings::Text("adjust_iap_revenue_token")},
                                                 {"revenue", 12000.5},
                                                 {"currency", "KRW"}}));
    EXPECT_EQ(events[1],
              (nlohmann::ordered_json{{"event", Game_Settings::Text("adjust_iap_success_token")}}));
}

// The goods and the note that the transaction had them are one commit, so a kill
// can never leave goods whose transaction the store would report again.
TEST_F(Purchases, TheGrantAndItsTransactionReachTheStoreInOneCommit) {
    phone_.Launch();
    // The test keeps its own handle on the backend, so it can count commits and read back what was
    // really saved, not what the store holds in memory.
    auto backend = std::make_shared<engine::MemoryPrefBackend>();
    engine::PrefStore counted(backend);
    engine::PrefStore* playing = SAVE_Script::Bound();
    // Bound after Launch, so the saves of start-up go to the phone's own store and stay out of the
    // count.
    SAVE_Script::Bind(&counted);
    IN_APP_PURCHASE_Driver driver;
    ASSERT_TRUE(driver.Buy_Start(3));
    // Taken after Buy_Start, so the difference covers only the frames in which the purchase is
    // completed and granted.
    const int before = backend->Commits();
    EXPECT_EQ(Watch(driver).Outcome, Outcome::SUCCESS);
    const int commits = backend->Commits() - before;
    const engine::PrefMap saved = backend->Load();
    // The commits and the saved map are read first; then the phone's own store is bound again,
    // since `counted` lives only as long as this test.
    SAVE_Script::Bind(playing);
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(saved.contains(IN_APP_PURCHASE_Script::Granted_Transactions_Key));
    EXPECT_TRUE(saved.contains("First_InApp_Check_Load"));
}

TEST_F(Purchases, TwoPurchasesInARowAreEachGrantedByTheirOwnProduct) {
    Link_Script* hub = phone_.Launch();
    const int gold = hub->User_Gold;
    // Two drivers stand for two screens that use the same service one after the other.
    IN_APP_PURCHASE_Driver shop, packages;
    ASSERT_TRUE(shop.Buy_Start(0));
    auto first = Watch(shop);
    ASSERT_TRUE(packages.Buy_Start(7));
    auto second = Watch(packages);
    EXPECT_EQ(first.Outcome, Outcome::SUCCESS);
    EXPECT_EQ(second.Outcome, Outcome::SUCCESS);
    EXPECT_EQ(second.Product_Index, 7);
    EXPECT_TRUE(first.First_Package_Granted);
    // The first-purchase package goes with the first grant only, so the second result must not
    // claim it again.
    EXPECT_FALSE(second.First_Package_Granted);
    EXPECT_EQ(hub->LevelUp_Package_1_Buy_Check, 1);
    // The total is the starting gold, 100 for product 0, and the package's own amount from the
    // hub's table, so a second grant of product 0 would show up here.
    EXPECT_EQ(hub->User_Gold, gold + kGoldPack[0] + hub->Levelup_Package_Now_Gold[0]);
}

TEST_F(Purchases, EveryFailureIsTheScreensFailureAndGrantsNothing) {
    // The lambdas capture nothing, which lets them be stored as plain function pointers.
    struct Case {
        const char* what;
        void (*arrange)(StoreScript&);
        const char* line;  // with the debug flag on
    };
    // The cases fail at three stages: the product cannot be bought (first two), the store reports
    // a failure (next two), or the receipt does not show a completed purchase (last three). The
    // first receipt has its state, 2, inside an escaped Payload string.
    const Case cases[] = {
        {"unknown to the store", [](StoreScript& s) { s.unlisted = {"google_grimhold_gold_2"}; },
         "[IAP] 구매 실패 : _Product == null"},
        {"not for sale", [](StoreScript& s) { s.unavailable = {"google_grimhold_gold_2"}; },
         "[IAP] 구매 실패 : _Product.availableToPurchase == false"},
        {"cancelled", [](StoreScript& s) { s.purchases = {StoreScript::Purchase::Cancel}; },
         "[IAP] 결제 실패 : UserCancelled"},
        {"declined", [](StoreScript& s) { s.purchases = {StoreScript::Purchase::Fail}; },
         "[IAP] 결제 실패 : PaymentDeclined"},
        {"not purchased", [](StoreScript& s) { s.receipt = R"({"Payload":"{\"purchaseState\":2}"})"; },
         "[IAP] 영수증 처리 실패"},
        {"unreadable state", [](StoreScript& s) { s.receipt = R"({"purchaseState":"x"})"; },
         "[IAP] 영수증 처리 실패"},
        {"state missing", [](StoreScript& s) { s.receipt = R"({"orderId":"1","purchaseState")"; },
         "[IAP] 영수증 처리 실패"},
    };
    for (const Case& c : cases) {
        phone_.Boot();
        // Scripted between Boot and Launch: the new process starts without the previous case's
        // arrangement, and the product list is settled at start-up.
        c.arrange(Store::Current().script());
        Link_Script* hub = phone_.Launch();
        // Switched on after Launch, because start-up sets the flag itself and the expected lines
        // depend on it.
        iap()->Debug_Check = true;
        const int gold = hub->User_Gold;
        engine::LogCapture log;
        IN_APP_PURCHASE_Driver driver;
        // Buy_Start returns true even for a product the store does not know; the failure then
        // reaches the screen through Buy_Watch like the others.
        ASSERT_TRUE(driver.Buy_Start(1)) << c.what;
        auto result = Watch(driver);
        EXPECT_EQ(result.Outcome, Outcome::FAIL) << c.what;
        EXPECT_TRUE(log.Contains(c.line)) << c.what;
        EXPECT_EQ(hub->User_Gold, gold) << c.what;
        EXPECT_EQ(hub->First_InApp_Check_Load(), 0) << c.what;
        EXPECT_FALSE(Busy()) << c.what;
        EXPECT_EQ(iap()->InApp_Buy_State, INAPP_BUY_STATE::IDLE) << c.what;
        EXPECT_TRUE(AttributionEvents().empty()) << c.what;
    }
}

TEST_F(Purchases, WithoutAStoreOrANetworkTheScreenShowsTheReconnectNotice) {
    // With no answer at all, the controller stays null and the driver has to refuse.
    platform::PlatformSettings::Current().SetAnswer(Store::kService, platform::Answer::Never);
    phone_.Launch();
    IN_APP_PURCHASE_Driver driver;
    // A refused start returns false and must not leave the loading rotation up, since no outcome
    // will follow to take it down.
    EXPECT_FALSE(driver.Buy_Start(0));
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(PanelOpen("Networkerror_Popup_Panel"));
    // The service itself refuses without a controller.
    engine::LogCapture log;
    iap()->Debug_Check = true;
    // Calls the service directly, past the driver's own check; it ends in BUY_FAIL rather than
    // staying at BUY_START.
    iap()->InApp_Buy_Start(iap()->InApp_ID[0]);
    EXPECT_EQ(iap()->InApp_Buy_State, INAPP_BUY_STATE::BUY_FAIL);
    EXPECT_TRUE(log.Contains("[IAP] 구매 실패 : IStore_Controller == null"));

    // Second half: the store is ready but the device is offline. Booting again also makes a new
    // Canvas, so the panel found below is not the earlier one.
    phone_.Boot();
    phone_.Launch();
    phone_.SetOnline(false);
    EXPECT_FALSE(driver.Buy_Start(0));
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(PanelOpen("Networkerror_Popup_Panel"));
    // Zero shows that the refusal comes before the store is asked for a purchase.
    EXPECT_EQ(Store::Current().purchasesStarted(), 0);
}

TEST_F(Purchases, EditorBuildsBuyAtOnceThroughTheSameGrant) {
    Link_Script* hub = phone_.Launch(DEFINE_OS::ANDROID, DEFINE_DEVICE::EDITOR);
    const int gold = hub->User_Gold;
    engine::LogCapture log;
    IN_APP_PURCHASE_Driver driver;
    ASSERT_TRUE(driver.Buy_Start(4));
    EXPECT_TRUE(log.Contains("[IAP] Buy Start"));
    EXPECT_TRUE(log.Contains("[IAP] Editor Buy"));
    EXPECT_TRUE(Busy());
    // The state is already BUY_SUCCESS when Buy_Start returns, so one Buy_Watch without a frame
    // step delivers the result.
    EXPECT_EQ(iap()->InApp_Buy_State, INAPP_BUY_STATE::BUY_SUCCESS);
    auto result = driver.Buy_Watch();
    EXPECT_EQ(result.Outcome, Outcome::SUCCESS);
    EXPECT_EQ(hub->User_Gold, gold + kGoldPack[4]);
    EXPECT_TRUE(hub->CheckAdRemove());
    EXPECT_FALSE(Busy());
    // The store's counter stays at zero, so the gold came through the shared grant without a store
    // purchase.
    EXPECT_EQ(store().purchasesStarted(), 0);
}

TEST_F(Purchases, APendingPurchaseGivesWayToANoteAndIsGrantedWhenTheStoreCompletesIt) {
    store().script().purchases = {StoreScript::Purchase::Pending};
    // 30 seconds is well beyond the driver's patience, so the note appears long before the store
    // completes the purchase.
    store().script().pendingSeconds = 30;
    Link_Script* hub = phone_.Launch();
    const int gold = hub->User_Gold;
    IN_APP_PURCHASE_Driver driver;
    ASSERT_TRUE(driver.Buy_Start(0));
    // The two watches bracket the limit: still waiting after 9.9 seconds, given up by about 10.4.
    auto result = Watch(driver, 9.9);
    EXPECT_EQ(result.Outcome, Outcome::NONE);
    EXPECT_TRUE(Busy());
    result = Watch(driver, 0.5);
    EXPECT_EQ(result.Outcome, Outcome::PENDING);
    EXPECT_FALSE(Busy());
    EXPECT_FALSE(driver.Buy_Waiting());
    EXPECT_TRUE(PanelOpen("InApp_Pending_Popup_Panel"));
    EXPECT_EQ(hub->User_Gold, gold);
    // Giving up on the screen does not close the transaction; it must stay open for the store to
    // complete it later.
    ASSERT_EQ(store().OpenTransactions().size(), 1u);

    // About 10.4 seconds have passed, so 21 more reach 31.4 and cross the 30-second mark.
    phone_.Seconds(21);
    EXPECT_EQ(hub->User_Gold, gold + kGoldPack[0]);
    EXPECT_EQ(hub->First_InApp_Check_Load(), 100);
    EXPECT_TRUE(store().OpenTransactions().empty());
    // The late grant happens without the driver, which stopped waiting at PENDING and so reports
    // nothing more.
    EXPECT_EQ(driver.Buy_Watch().Outcome, Outcome::NONE);
}

TEST_F(Purchases, AStaleOutcomeIsNotTheNextScreensPurchase) {
    Link_Script* hub = phone_.Launch();
    // A failure nobody watched, and a screen that never bought anything.
    iap()->InApp_Buy_State = INAPP_BUY_STATE::BUY_FAIL;
    IN_APP_PURCHASE_Driver idle;
    // A driver that started nothing neither reports the shared state nor resets it, as the next
    // check shows.
    EXPECT_EQ(idle.Buy_Watch().Outcome, Outcome::NONE);
    EXPECT_EQ(iap()->InApp_Buy_State, INAPP_BUY_STATE::BUY_FAIL);
    const int gold = hub->User_Gold;
    IN_APP_PURCHASE_Driver driver;
    // A new start replaces the leftover BUY_FAIL; otherwise the first look would report the old
    // failure as this purchase's outcome.
    ASSERT_TRUE(driver.Buy_Start(0));
    EXPECT_EQ(Watch(driver).Outcome, Outcome::SUCCESS);
    EXPECT_EQ(hub->User_Gold, gold + kGoldPack[0]);
}

TEST_F(Purchases, APurchaseInterruptedBeforeItsGrantIsGrantedOnceAtTheNextStart) {
    Link_Script* hub = phone_.Launch();
    const int gold = hub->User_Gold;
    // The one-second delay is set after Launch, so it holds back the purchase report and not the
    // start-up answer.
    platform::PlatformSettings::Current().SetAnswer(Store::kService, platform::Answer::Succeed, 1.0);
    IN_APP_PURCHASE_Driver driver;
    ASSERT_TRUE(driver.Buy_Start(1));
    // One frame is enough to open the transaction while the report is still most of a second away.
    phone_.Step();
    ASSERT_EQ(store().OpenTransactions().size(), 1u);
    // The process ends before the store's report reaches the game.
    const fs::path open = phone_.dataDir() / "platform" / "store_transactions.json";
    const fs::path copy = phone_.dataDir() / "kept_transactions.json";
    // Keeps the file as it is with the transaction open, for the replay at the end of the test.
    fs::copy_file(open, copy);

    hub = phone_.Relaunch();
    EXPECT_EQ(hub->User_Gold, gold + kGoldPack[1]);
    EXPECT_EQ(hub->First_InApp_Check_Load(), 100);
    EXPECT_TRUE(Store::Current().OpenTransactions().empty());
    // A grant made during start-up has no screen waiting for it, so it must leave no outcome
    // behind.
    EXPECT_EQ(iap()->InApp_Buy_State, INAPP_BUY_STATE::IDLE);

    hub = phone_.Relaunch();
    EXPECT_EQ(hub->User_Gold, gold + kGoldPack[1]);

    // Even a store that reports the same transaction again (the game ended
    // after the grant, before the store heard it was complete) grants nothing more.
    phone_.Shutdown();
    // Put back while no runtime is up, so the next launch reads the old open transaction.
    fs::copy_file(copy, open, fs::copy_options::overwrite_existing);
    hub = phone_.Relaunch();
    EXPECT_EQ(hub->User_Gold, gold + kGoldPack[1]);
    // The repeated transaction adds no gold but is still completed, so the store does not keep it
    // open.
    EXPECT_TRUE(Store::Current().OpenTransactions().empty());
}

TEST_F(Purchases, ReceiptStates) {
    // nullopt means that a state is named but cannot be read, which the purchase flow treats as a
    // failure. A receipt that names no state gives 0.
    struct Case {
        const char* receipt;
        std::optional<int> state;
    };
    // The value is found through escaped, nested JSON too. Quoted text, trailing characters
    // ("4x"), a number too large for int and a missing value all give nullopt; a receipt cut off
    // right after the key does as well, while one without the key gives 0.
    const Case cases[] = {
        {R"({"purchaseState":0})", 0},
        {R"({"purchaseState": 4})", 4},
        {R"({\"json\":\"{\\\"purchaseState\\\":1}\"})", 1},
        {R"({"orderId":"A","purchaseState": 0 ,"x":1})", 0},
        {R"({"orderId":"A"})", 0},  // no state at all (the other store's receipts)
        {"", 0},
        {R"({"orderId":"A","purchaseState")", std::nullopt},
        {R"({"purchaseState":"pending"})", std::nullopt},
        {R"({"purchaseState":"4x"})", std::nullopt},
        {R"({"purchaseState":"99999999999999"})", std::nullopt},
        {R"({"purchaseState":})", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IN_APP_PURCHASE_Script::Receipt_Purchase_State(c.receipt), c.state) << c.receipt;
}

}  // namespace
