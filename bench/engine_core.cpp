// Costs of the object core: instantiating a template and stepping frames. The
// frame loop is measured beside a plain loop of virtual calls doing the same
// work, in the same run, and the program ends with the ratios and their goals.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/object/Runtime.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/Templates.h"

namespace {

constexpr int kComponents = 1000;
constexpr float kFrame = 1.0f / 64.0f;

class Spinner : public engine::Component {
  public:
    float angle = 0;
    float speed = 90;

  protected:
    void Update() override { angle += speed * kFrame; }
};

GRIMHOLD_COMPONENT(Spinner, "BenchSpinner", t.Field("speed", &Spinner::speed))

// Overrides no per-frame hook, like most components (transforms, colliders, labels).
class Inert : public engine::Component {
  public:
    float value = 0;
};

// The baseline: the same work behind a virtual call, objects allocated one by one.
class PlainBase {
  public:
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};

class PlainSpinner : public PlainBase {
  public:
    float angle = 0;
    float speed = 90;
    void Update() override { angle += speed * kFrame; }
};

// A panel-like tree of 200 objects: 20 rows of a button with 9 children each.
engine::Template PanelTemplate() {
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 0; r < 20; ++r) {
        nlohmann::json children = nlohmann::json::array();
        for (int c = 0; c < 9; ++c)
            children.push_back({{"name", "Cell_" + std::to_string(c)},
                                {"position", {c * 10.0, 0, 0}},
                                {"components", {{{"type", "BenchSpinner"}, {"speed", 45}}}}});
        rows.push_back({{"name", "Row_" + std::to_string(r)}, {"children", children}});
    }
    engine::Template t;
    t.path = "bench/Panel";
    // 1 root + 20 rows × (1 + 9) = 201 objects.
    t.root = {{"name", "Panel"}, {"children", rows}};
    return t;
}

void BM_InstantiateTemplate200(benchmark::State& state) {
    engine::Runtime rt;
    engine::Template t = PanelTemplate();
    for (auto _ : state) {
        engine::GameObject* go = engine::Templates::Instantiate(t);
        benchmark::DoNotOptimize(go);
        state.PauseTiming();
        engine::Destroy(go);
        rt.world().FlushDestroys();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplate200)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualLoop1000(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < kComponents; ++i) objects.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainVirtualLoop1000)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 1,000 objects, each a transform and one updating component.
void BM_FrameWith1000Components(benchmark::State& state) {
    engine::Runtime rt;
    for (int i = 0; i < kComponents; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    rt.Step(kFrame);  // Start runs once, outside the timing
    for (auto _ : state) rt.Step(kFrame);
}
BENCHMARK(BM_FrameWith1000Components)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// 1,000 objects, each a transform and one component without per-frame hooks:
// 2,000 hookless components.
void BM_FrameWith1000Hookless(benchmark::State& state) {
    engine::Runtime rt;
    for (int i = 0; i < kComponents; ++i) engine::GameObject::Create("inert")->AddComponent<Inert>();
    rt.Step(kFrame);
    rt.Step(kFrame);  // the first visits have taken them out of the passes
    for (auto _ : state) rt.Step(kFrame);
}
BENCHMARK(BM_FrameWith1000Hookless)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EmptyFrame(benchmark::State& state) {
    engine::Runtime rt;
    rt.Step(kFrame);
    for (auto _ : state) rt.Step(kFrame);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Prints as usual and keeps each benchmark's median (or its only run) in nanoseconds.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            const double ns =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            const std::string name = run.run_name.function_name;
            if (median || !medians_.count(name)) medians_[name] = ns;
        }
    }
    const double* Find(const std::string& name) const {
        auto it = medians_.find(name);
        return it == medians_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, double> medians_;
};

void PrintFrameLoopSummary(const RatioReporter& r) {
    const double* plain = r.Find("BM_PlainVirtualLoop1000");
    const double* updating = r.Find("BM_FrameWith1000Components");
    const double* hookless = r.Find("BM_FrameWith1000Hookless");
    const double* empty = r.Find("BM_EmptyFrame");
    std::printf("\nFrame loop (medians):\n");
    if (plain && updating) {
        const double perComponent = *updating / kComponents;
        const double perCall = *plain / kComponents;
        std::printf("  per updating component  %6.2f ns (whole frame / %d; goal <= 10 ns)\n", perComponent,
                    kComponents);
        std::printf("  plain virtual call      %6.2f ns\n", perCall);
        std::printf("  ratio                   %6.1fx\n", perComponent / perCall);
    }
    if (hookless) std::printf("  frame of 1,000 hookless objects  %7.0f ns (goal < 1000 ns)\n", *hookless);
    if (empty) std::printf("  empty frame                      %7.0f ns\n", *empty);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintFrameLoopSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
