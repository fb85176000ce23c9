// The advert, offerwall, store and event-attribution stand-ins: scripted from
// platform.json, answering only through the queue, leaving JSON lines under
// the data directory, and keeping what a real service keeps across runs.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "PlatformTestSupport.h"
#include "engine/object/Runtime.h"
#include "platform/adverts/AdMediation.h"
#include "platform/core/PlatformSettings.h"
#include "platform/event_attribution/EventAttribution.h"
#include "platform/offerwall/Offerwall.h"
#include "platform/store/Store.h"

using namespace platform;

namespace {

// 1/64 is a power of two and so exact in a float; adding frames up brings no rounding error.
constexpr float kFrame = 1.0f / 64;

// Returning the Runtime by pointer lets a test end a run by leaving a block and start the next
// over the same directory. Any platform.json has to be written before this call.
std::unique_ptr<engine::Runtime> RunOver(const platform_test::TempDataDir& dir) {
    engine::Runtime::Options options;
    options.dataDir = dir.path();
    return std::make_unique<engine::Runtime>(options);
}

// A file that cannot be opened gives an empty text, in which no search finds anything. The
// searches for keys below therefore come after checks that the file holds the expected lines.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Covers the forms a value may take: "load" and "purchase" are lists whose order is kept, while
// "show" is a single answer. No frame is stepped, so the scripts and the starting balance have to
// be in place once the Runtime exists.
TEST(MonetisationStandIns, PlatformJsonScriptsEachService) {
    platform_test::QuietLog quiet;
    platform_test::TempDataDir dir;
    dir.Write("platform.json", R"({
        "adverts": {"interstitial": {"load": ["fail", "succeed"], "error_code": 3},
                    "rewarded": {"show": "fail", "reward": false, "network": "NetB"}},
        "store": {"order": "reverse", "unlisted": ["b"], "purchase": ["pending", "cancel"],
                  "pending_seconds": 4, "prices": {"a": {"text": "₩1,100", "decimal": 1100, "currency": "KRW"}}},
        "offerwall": {"start_balance": 12, "earn": 5, "content": "fail"}
    })");
    auto rt = RunOver(dir);
    AdFormatScript& inter = AdMediation::Current().FormatScript(AdFormat::Interstitial);
    EXPECT_EQ(inter.loads, (std::vector<Answer>{Answer::Fail, Answer::Succeed}));
    EXPECT_EQ(inter.errorCode, 3);
    AdFormatScript& rewarded = AdMediation::Current().FormatScript(AdFormat::Rewarded);
    EXPECT_EQ(rewarded.show, Answer::Fail);
    EXPECT_FALSE(rewarded.reward);
    EXPECT_EQ(rewarded.network, "NetB");

    StoreScript& store = Store::Current().script();
    EXPECT_TRUE(store.reverseOrder);
    EXPECT_EQ(store.unlisted, (std::vector<std::string>{"b"}));
    EXPECT_EQ(store.purchases, (std::vector<StoreScript::Purchase>{StoreScript::Purchase::Pending,
                                                                   StoreScript::Purchase::Cancel}));
    EXPECT_EQ(store.pendingSeconds, 4);
    // If the price entry were missing, operator[] would insert a default one, so the currency is
    // compared to prove that the entry was read.
    EXPECT_EQ(store.prices["a"].currency, "KRW");

    EXPECT_EQ(Offerwall::Current().balance(), 12);
    EXPECT_EQ(Offerwall::Current().script().earn, 5);
    EXPECT_EQ(Offerwall::Current().script().content, Answer::Fail);
}

// Each callback is checked twice, before the step, when it must not have run, and after it. The
// recording half then looks for the key and the token in the raw files, since a secret could turn
// up under any field.
TEST(MonetisationStandIns, AnswersComeOnlyThroughTheQueueAndAreRecordedWithoutSecrets) {
    platform_test::TempDataDir dir;
    auto rt = RunOver(dir);
    AdMediation& ads = AdMediation::Current();
    // A long run of one letter is easy to search for and will not turn up by chance in the
    // recorded lines.
    const std::string key(86, 'k');
    ads.SetSdkKey(key);
    bool ready = false, loaded = false;
    ads.InitializeSdk([&] { ready = true; });
    EXPECT_FALSE(ready);
    rt->Step(kFrame);
    ASSERT_TRUE(ready);
    AdHandlers h;
    h.loaded = [&](const std::string&, const AdInfo&) { loaded = true; };
    // The handlers are set before the load, so its answer has somewhere to go.
    ads.SetHandlers(AdFormat::Rewarded, h);
    ads.Load(AdFormat::Rewarded, "0123456789abcdef");
    EXPECT_FALSE(loaded);
    rt->Step(kFrame);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(ads.IsReady(AdFormat::Rewarded, "0123456789abcdef"));
    // Readiness belongs to the advert unit that was loaded, not to the format as a whole.
    EXPECT_FALSE(ads.IsReady(AdFormat::Rewarded, "another unit"));

    EventAttribution& attribution = EventAttribution::Current();
    attribution.TrackEvent("early1");
    attribution.Start("tokentoken12", "sandbox");
    attribution.TrackEvent("abc123", 1.25, "USD");

    const std::filesystem::path records = dir.path() / "platform";
    auto advertLines = platform_test::ReadJsonLines(records / "adverts.jsonl");
    ASSERT_GE(advertLines.size(), 3u);
    EXPECT_EQ(advertLines[0]["call"], "SetSdkKey");
    EXPECT_EQ(FileText(records / "adverts.jsonl").find(key), std::string::npos);
    auto attributionLines = platform_test::ReadJsonLines(records / "event_attribution.jsonl");
    // No frame has been stepped since these calls, so the records are written during the call and
    // do not wait for the queue.
    ASSERT_EQ(attributionLines.size(), 3u);
    EXPECT_EQ(attributionLines[0]["why"], "not started");
    EXPECT_EQ(attributionLines[2]["revenue"], 1.25);
    EXPECT_EQ(FileText(records / "event_attribution.jsonl").find("tokentoken12"), std::string::npos);
}

// Three runs over one directory follow a purchase. In the first the game answers Pending, so the
// transaction stays open; in the second it is reported again and completed; in the third nothing
// is left to report.
TEST(MonetisationStandIns, TheStoreReplaysWhatTheGameNeverCompleted) {
    platform_test::TempDataDir dir;
    const std::vector<ProductDefinition> catalogue = {{"a", ProductType::Consumable, {{"GooglePlay", "a"}}},
                                                      {"b", ProductType::Consumable, {}}};
    std::vector<std::string> reported;
    ProcessingResult answer = ProcessingResult::Pending;
    // Listeners made here capture answer and reported by reference, so changing answer between
    // runs changes the reply, and the list grows across all three runs.
    auto listener = [&] {
        StoreListener l;
        l.processPurchase = [&](const StoreProduct& p) {
            reported.push_back(p.definitionId);
            return answer;
        };
        return l;
    };
    {
        auto rt = RunOver(dir);
        Store& store = Store::Current();
        // The controller arrives through the callback and belongs to the run, so the pointer is
        // kept inside this block.
        StoreController* controller = nullptr;
        StoreListener l = listener();
        l.onInitialized = [&](StoreController& c, ExtensionProvider&) { controller = &c; };
        store.Initialize(catalogue, l);
        rt->Step(kFrame);
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(controller->products().size(), 2u);
        // "b" has neither a store id nor a scripted price, yet it is listed and gets a default
        // price.
        EXPECT_EQ(controller->WithID("b")->localizedPriceString, "$1.99");
        controller->InitiatePurchase(*controller->WithID("a"));
        rt->Step(kFrame);
        EXPECT_EQ(reported, (std::vector<std::string>{"a"}));
        // The game has seen the purchase but answered Pending, so it still counts as open; this is
        // what the next run picks up.
        EXPECT_EQ(store.OpenTransactions().size(), 1u);
    }
    {
        auto rt = RunOver(dir);
        answer = ProcessingResult::Complete;
        Store::Current().Initialize(catalogue, listener());
        // Initialize must not replay the purchase by itself; the count stays at 1 until the step
        // below.
        EXPECT_EQ(reported.size(), 1u);
        rt->Step(kFrame);
        EXPECT_EQ(reported, (std::vector<std::string>{"a", "a"}));
        EXPECT_TRUE(Store::Current().OpenTransactions().empty());
    }
    {
        auto rt = RunOver(dir);
        Store::Current().Initialize(catalogue, listener());
        rt->Step(kFrame);
        // Still 2 from the earlier runs, so the completed transaction was not delivered a third
        // time.
        EXPECT_EQ(reported.size(), 2u);
    }
}

TEST(MonetisationStandIns, AnOpenPurchaseRefusesAnotherOfTheSameProduct) {
    engine::Runtime rt;
    Store& store = Store::Current();
    // With the purchase scripted as Pending, the first request is still open when the second one
    // for the same product is made.
    store.script().purchases = {StoreScript::Purchase::Pending};
    StoreController* controller = nullptr;
    std::vector<PurchaseFailureReason> failures;
    StoreListener l;
    l.onInitialized = [&](StoreController& c, ExtensionProvider&) { controller = &c; };
    l.processPurchase = [](const StoreProduct&) { return ProcessingResult::Pending; };
    l.onPurchaseFailed = [&](const StoreProduct&, PurchaseFailureReason r, const std::string&) {
        failures.push_back(r);
    };
    store.Initialize({{"a", ProductType::Consumable, {}}}, l);
    rt.Step(kFrame);
    ASSERT_NE(controller, nullptr);
    controller->InitiatePurchase(*controller->WithID("a"));
    controller->InitiatePurchase(*controller->WithID("a"));
    rt.Step(kFrame);
    // Exactly one failure is expected: the second request is refused and the first stays pending
    // instead of failing along with it.
    EXPECT_EQ(failures, (std::vector<PurchaseFailureReason>{PurchaseFailureReason::ExistingPurchasePending}));
}

TEST(MonetisationStandIns, TheOfferwallBalanceStaysAtTheService) {
    platform_test::TempDataDir dir;
    {
        auto rt = RunOver(dir);
        Offerwall::Current().SetBalance(40);
        // -1 cannot be a balance here, so it shows up if onSpent is not called.
        int left = -1;
        CurrencyHandlers h;
        h.onSpent = [&](const std::string&, int balance) { left = balance; };
        Offerwall::Current().SetCurrencyHandlers(h);
        // The handler receives the balance after spending: 40 - 15 = 25.
        Offerwall::Current().SpendCurrency(15);
        rt->Step(kFrame);
        EXPECT_EQ(left, 25);
    }
    auto rt = RunOver(dir);
    // 25 and not 40 shows that the spending was stored as well as the balance set before it. The
    // new run reads it without stepping a frame.
    EXPECT_EQ(Offerwall::Current().balance(), 25);
}
