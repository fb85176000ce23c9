// Costs of the object core: instantiating a template and stepping a frame.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/object/Runtime.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/Templates.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;
    float speed = 90;

protected:
    void Update() override { angle += speed * (1.0f / 64.0f); }
};

GRIMHOLD_COMPONENT(Spinner, "BenchSpinner", t.Field("speed", &Spinner::speed))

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

void BM_FrameWith1000Components(benchmark::State& state) {
    engine::Runtime rt;
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    rt.Step(1.0f / 64.0f);  // Start runs once, outside the timing
    for (auto _ : state) rt.Step(1.0f / 64.0f);
}
BENCHMARK(BM_FrameWith1000Components)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
