// Start-up cost of the game tables: deciphering and parsing all 21 tables and
// the language files, as the hub does once when it is created. Goal: 20 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/ALLDATA.h"
#include "core/EncryptionScript.h"
#include "engine/log/Log.h"
#include "engine/resource/TextAssets.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exactly as stored, so the cipher sees the source unchanged. A file
// that cannot be opened yields an empty string rather than an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The shipped table sources enciphered with the build's key into a scratch
// resource folder, searched before the authored resources (language files).
class TableResources {
  public:
    TableResources() {
        // The process id in the name keeps two runs at the same time out of each other's folder.
        root_ = fs::temp_directory_path() / ("grimhold-bench-tables-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "110_DataFile");
        const fs::path sources = fs::path(GRIMHOLD_ASSETS_DIR) / "tables";
        for (const auto& name : ALLDATA::Table_Names()) {
            // A table named X is read from X.json and written as encry_X. The stream is a
            // temporary, so the file is flushed and closed at the end of this statement, before
            // the roots are set and a load reads it.
            std::ofstream(root_ / "110_DataFile" / ("encry_" + name), std::ios::binary)
                << EncryptionScript::get_StringEncrypt(ReadFile(sources / (name + ".json")));
        }
        engine::TextAssets::SetRoots({root_, fs::path(GRIMHOLD_ASSETS_DIR) / "Resources"});
    }
    // Resets the roots first, so the asset lookup no longer points at the folder when it is
    // deleted.
    ~TableResources() {
        engine::TextAssets::ResetRoots();
        fs::remove_all(root_);
    }

  private:
    fs::path root_;
};

void LoadTables() {
    ALLDATA::Weapon_Data_Init();
    ALLDATA::Survival_Weapon_Data_Init();
    ALLDATA::Survival_Weapon_Upgade_Data_Init();
    ALLDATA::Survival_Wave_Data_Init();
    ALLDATA::Gear_Data_Init();
    ALLDATA::Zombie_Data_Init();
    ALLDATA::Respawn_Type_Data_Init();
    ALLDATA::Respawn_Data_Init();
    ALLDATA::Make_Zombie_Type_Data_Init();
    ALLDATA::Make_Zombie_Data_Init();
    ALLDATA::Make_Quest_Data_Init();
    ALLDATA::Shop_Data_Init();
    ALLDATA::LevelUp_Package_Data_Init();
    ALLDATA::DeathMode_Point_Data_Init();
    ALLDATA::BossRaid_Drone_Data_Init();
    ALLDATA::BossRaid_Data_Init();
}

// Counts the slots that hold text: each test adds 1 or 0, and a null or empty slot adds 0.
int LoadedLanguages() {
    int slots = 0;
    for (const auto& slot : ALLDATA::TEXT_DATA) slots += slot && !slot->empty();
    return slots;
}

// Everything the hub loads at creation, in its order.
void BM_HubTableLoad(benchmark::State& state) {
    // Built before the loop, so enciphering and writing the files stay out of the measured time.
    TableResources resources;
    engine::Log::SetStderr(false);
    for (auto _ : state) {
        ALLDATA::Load_All();
        // Makes the compiler treat the global tables as read here, so it cannot drop the stores of
        // a load.
        benchmark::ClobberMemory();
    }
    // Row counts of six of the tables, taken after the last load; they must be read before
    // ResetForTest below.
    state.counters["tables_rows"] = static_cast<double>(
        ALLDATA::WEAPON_DATA.size() + ALLDATA::SW_UPGRADE_DATA.size() + ALLDATA::SURVIVAL_WAVE_DATA.size() +
        ALLDATA::RESPAWN_DATA.size() + ALLDATA::MAKE_ZOMBIE_DATA.size() + ALLDATA::ZOMBIE_DATA.size());
    state.counters["languages"] = LoadedLanguages();
    engine::Log::SetStderr(true);
    ALLDATA::ResetForTest();
}
BENCHMARK(BM_HubTableLoad)->Unit(benchmark::kMillisecond);

// The two halves, to see where the time goes.
void BM_GameTablesOnly(benchmark::State& state) {
    TableResources resources;
    engine::Log::SetStderr(false);
    for (auto _ : state) {
        // The two PVP loads that follow are not part of LoadTables, so they are called here to be
        // timed with it.
        LoadTables();
        ALLDATA::PVP_Playcount_Data_Init();
        ALLDATA::PVP_AI_Nickname_Data_Init();
        benchmark::ClobberMemory();
    }
    engine::Log::SetStderr(true);
    ALLDATA::ResetForTest();
}
BENCHMARK(BM_GameTablesOnly)->Unit(benchmark::kMillisecond);

void BM_LanguageFilesOnly(benchmark::State& state) {
    TableResources resources;
    engine::Log::SetStderr(false);
    for (auto _ : state) {
        ALLDATA::Make_Text_Data_Init();
        benchmark::ClobberMemory();
    }
    state.counters["languages"] = LoadedLanguages();
    engine::Log::SetStderr(true);
    ALLDATA::ResetForTest();
}
BENCHMARK(BM_LanguageFilesOnly)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
