/*
 * Turns JSON table resources, most of them enciphered, into the static lookup tables of ALLDATA
 * and answers queries on them. A loader names its table, ALLDATA_Parse finds the matching registry
 * entry, ReadResource fetches and deciphers the text, ParseRows checks its outer shape, and the
 * entry's parser converts the rows cell by cell through Cells. Bad data travels upward as a
 * TableFault and ends in Apply, which empties the table and logs the reason, so a caller sees
 * either a complete table or an empty one. Language files follow a more lenient path that drops
 * single entries. The upgrade lookups combine the weapon table with the upgrade table at query
 * time, so both must be loaded before they give full answers.
 */
#include "core/ALLDATA.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/EncryptionScript.h"
#include "engine/log/Log.h"
#include "engine/resource/TextAssets.h"

using nlohmann::json;

namespace {

// Why one table could not be read; the table is then left empty.
class TableFault : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The registry name is appended to this prefix as it stands, so "gear" is read from
// "110_DataFile/encry_gear". Renaming a registry entry therefore also changes the resource it
// loads.
constexpr std::string_view kTablePrefix = "110_DataFile/encry_";
// The player block holds 20 raid clear states (the hub's BossRaid_Clear_State).
constexpr size_t kBossRaidStagesMax = 20;

// Quotes a piece of cell text for an error line and keeps that line short: up to 40 bytes appear
// whole, while a text of 41 bytes shows its first 40 followed by "...".
std::string Quote(std::string_view text) {
    constexpr size_t kMax = 40;
    std::string out = "\"";
    out += text.size() > kMax ? std::string(text.substr(0, kMax)) + "..." : std::string(text);
    return out + "\"";
}

// Words a cell's kind and value for a fault message. Text is quoted, so a number stored as text
// reads as text "5" and differs visibly from the number 5. Arrays and objects are named without
// their content, which could be long.
std::string Describe(const json& cell) {
    switch (cell.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return cell.get<bool>() ? "true" : "false";
        case json::value_t::string:
            return "text " + Quote(cell.get_ref<const std::string&>());
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        // The kinds handled above leave the three number kinds of parsed JSON, whose dump is the
        // plain decimal form.
        default:
            return "the number " + cell.dump();
    }
}

// Strips blanks, tabs and line ends from both sides. The result is a view into the caller's text
// and is valid just as long as that text; a text of nothing but blanks gives an empty view.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

// Nearest whole number, halves to the even one, whatever the FPU rounding mode.
double RoundHalfEven(double value) {
    // Taking the floor first keeps the fraction within 0 to 1 for negative values too: -2.5 has
    // floor -3 and fraction 0.5.
    double floor = std::floor(value);
    double fraction = value - floor;
    if (fraction > 0.5) return floor + 1;
    if (fraction < 0.5) return floor;
    // An exact half goes to the even neighbour. 2.5 has the even floor 2 and stays at 2, 3.5 has
    // the odd floor 3 and becomes 4, and -2.5 has the odd floor -3 and becomes -2.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

// Rounds a double to an int, or gives nothing for NaN, infinity and values that do not fit.
std::optional<int> WholeToInt(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    double rounded = RoundHalfEven(value);
    // The range is tested after rounding, because rounding can step over the edge: 2147483647.5
    // becomes 2147483648 and is refused. Converting a double outside the int range would be
    // undefined behaviour, so this test has to stay ahead of the cast.
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(rounded);
}

// Decimal text as a whole number (a fractional one rounds like a number cell).
std::optional<int> TextToInt(std::string_view raw) {
    std::string_view text = Trim(raw);
    // Empty or blank text is no number; it is refused here instead of counting as zero.
    if (text.empty()) return std::nullopt;
    const char* end = text.data() + text.size();
    long long whole = 0;
    auto [ptr, ec] = std::from_chars(text.data(), end, whole);
    // Both conditions matter. from_chars stops at the first character it cannot use, so "12abc"
    // parses as 12 without an error and just the end pointer shows the leftover.
    if (ec == std::errc() && ptr == end) {
        if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(whole);
    }
    // Text that is not purely an integer gets a second try as a real number: "2.5" rounds to 2 and
    // "1e3" gives 1000. Digits too long for a long long also arrive here and are then refused by
    // the range test in WholeToInt. from_chars ignores the locale, so the decimal sign is a point
    // on every device.
    double real = 0;
    auto [rptr, rec] = std::from_chars(text.data(), end, real, std::chars_format::general);
    if (rec != std::errc() || rptr != end) return std::nullopt;
    return WholeToInt(real);
}

// Narrows a double to a float, or gives nothing when the value is not finite or lies beyond the
// float range. Precision may be lost without a fault.
std::optional<float> DoubleToFloat(double value) {
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

// Reads a cell as an int from an integer, a fractional number or decimal text. Null, booleans,
// arrays and objects leave the value unset, as does a number out of range, and all of these end in
// the same TableFault.
int CellInt(const json& cell) {
    std::optional<int> value;
    switch (cell.type()) {
        case json::value_t::number_integer: {
            auto v = cell.get<std::int64_t>();
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                value = static_cast<int>(v);
            break;
        }
        // The JSON parser stores a non-negative integer as unsigned, so ordinary positive cells
        // take this branch. The limit is cast to unsigned so that both sides of the comparison
        // have the same type.
        case json::value_t::number_unsigned: {
            auto v = cell.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) value = static_cast<int>(v);
            break;
        }
        case json::value_t::number_float:
            value = WholeToInt(cell.get<double>());
            break;
        case json::value_t::string:
            value = TextToInt(cell.get_ref<const std::string&>());
            break;
        default:
            break;
    }
    if (!value) throw TableFault("expected a whole number, found " + Describe(cell));
    return *value;
}

// Float counterpart of CellInt, without any rounding to whole numbers. Text is parsed straight
// into a float, and "inf" or "nan", which from_chars accepts, are turned down by the isfinite
// test.
float CellFloat(const json& cell) {
    std::optional<float> value;
    if (cell.is_number()) {
        value = DoubleToFloat(cell.get<double>());
    } else if (cell.is_string()) {
        std::string_view text = Trim(cell.get_ref<const std::string&>());
        float parsed = 0;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, parsed, std::chars_format::general);
        if (!text.empty() && ec == std::errc() && ptr == end && std::isfinite(parsed)) value = parsed;
    }
    if (!value) throw TableFault("expected a number, found " + Describe(cell));
    return *value;
}

// A number's text is its shortest round-trip decimal form ("5", "0.25").
std::optional<std::string> NumberText(const json& cell) {
    switch (cell.type()) {
        case json::value_t::number_integer:
            return std::to_string(cell.get<std::int64_t>());
        case json::value_t::number_unsigned:
            return std::to_string(cell.get<std::uint64_t>());
        case json::value_t::number_float: {
            // The shortest form of a double takes far fewer than 64 characters, since to_chars
            // switches to the exponent form when that is shorter. No terminating zero is written,
            // hence the string built from the two pointers.
            char buffer[64];
            auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, cell.get<double>());
            if (ec != std::errc()) return std::nullopt;
            return std::string(buffer, ptr);
        }
        default:
            return std::nullopt;
    }
}

// Gives a text cell exactly as stored, blanks included, and accepts a number typed where text is
// meant: 5 becomes "5". Null and booleans are faults, so an optional text column must hold an
// empty string and not null.
std::string CellText(const json& cell) {
    if (cell.is_string()) return cell.get<std::string>();
    if (auto text = NumberText(cell)) return *text;
    throw TableFault("expected text, found " + Describe(cell));
}

// One row of a table: an array with at least the table's number of columns.
class Cells {
  public:
    // Checks the row's shape once, so that the readers below can index without a test of their
    // own. The columns argument must therefore be at least one more than the highest cell the
    // caller reads: 27 columns for cells 0 to 26. Surplus cells are ignored.
    Cells(const json& row, size_t row_number, size_t columns) : row_(row), row_number_(row_number) {
        if (!row.is_array()) Fail("is " + Describe(row) + ", not an array of cells");
        if (row.size() < columns)
            Fail("has " + std::to_string(row.size()) + " cells, needs " + std::to_string(columns));
    }

    // Runs a converter on one cell and adds the position to its fault, since a converter knows
    // just the value. The outcome reads like: row 3, cell 4: expected a whole number, found null.
    // Both numbers count from 0.
    template <class F>
    auto Convert(size_t cell, F convert) const -> decltype(convert(std::declval<const json&>())) {
        try {
            return convert(row_[cell]);
        } catch (const TableFault& fault) {
            throw TableFault("row " + std::to_string(row_number_) + ", cell " + std::to_string(cell) + ": " +
                             fault.what());
        }
    }

    int Int(size_t cell) const { return Convert(cell, CellInt); }
    float Float(size_t cell) const { return Convert(cell, CellFloat); }
    std::string Text(size_t cell) const { return Convert(cell, CellText); }
    // Reads N neighbouring cells beginning at first, so Ints<5>(3) covers cells 3 to 7 and the row
    // needs at least 8 columns.
    template <size_t N>
    std::array<int, N> Ints(size_t first) const {
        std::array<int, N> out{};
        for (size_t i = 0; i < N; ++i) out[i] = Int(first + i);
        return out;
    }

    [[noreturn]] void Fail(const std::string& why) const {
        throw TableFault("row " + std::to_string(row_number_) + " " + why);
    }

  private:
    // A reference and not a copy: the object must not outlive the parsed document it reads from.
    const json& row_;
    size_t row_number_;
};

// Rows keyed by cell 0; a repeated key is a fault.
template <class Row, class Fill>
ALLDATA::Table<Row> KeyedRows(const json& rows, size_t columns, Fill fill) {
    // Rows are collected in a local table, so a fault in a late row throws away the whole attempt
    // and leaves the caller's static table as it was.
    ALLDATA::Table<Row> out;
    for (size_t n = 0; n < rows.size(); ++n) {
        Cells cells(rows[n], n, columns);
        int key = cells.Int(0);
        // The entry is made before it is filled, and a repeated key is noticed before fill could
        // overwrite the first row. fill receives a default-made row and the key already converted
        // from cell 0.
        auto [entry, added] = out.try_emplace(key);
        if (!added) cells.Fail("repeats the key " + std::to_string(key));
        fill(cells, key, entry->second);
    }
    return out;
}

// Rows keyed by their position from 0.
template <class Row, class Fill>
ALLDATA::Table<Row> NumberedRows(const json& rows, size_t columns, Fill fill) {
    ALLDATA::Table<Row> out;
    for (size_t n = 0; n < rows.size(); ++n) {
        Cells cells(rows[n], n, columns);
        // Cell 0 is ordinary data here, and the position serves as the key, so inserting a row in
        // the middle of the file shifts the keys of those after it.
        fill(cells, static_cast<int>(n), out[static_cast<int>(n)]);
    }
    return out;
}

// Matches a file's type name against the names that Level_Type_Name gives, so both directions
// share one spelling; the comparison is case-sensitive.
ALLDATA::SW_UPGADE_LEVEL_TYPE LevelTypeFromName(std::string_view name) {
    using T = ALLDATA::SW_UPGADE_LEVEL_TYPE;
    for (T type : {T::ATK_TYPE, T::ATKSPEED_TYPE, T::CRITICALCHANCE_TYPE, T::ALL_TYPE})
        if (ALLDATA::Level_Type_Name(type) == name) return type;
    // Because of this fallback, a row with an unknown name takes the same upgrade key as an attack
    // row of equal weapon and level, and having both in a file is reported as a repeated step.
    return T::ATK_TYPE;  // unknown names count as attack steps
}

// The outcome of reading one table or language resource.
struct ReadResult {
    // Missing and Empty are kept apart from Broken because the language loader stops at the first
    // two but goes on after the third. For ordinary tables the three are treated alike.
    enum class Status { Ok, Missing, Empty, Broken } status = Status::Ok;
    json rows;
    std::string reason;
};

// Parses plain JSON and accepts just a non-empty array at the top level; the rows themselves are
// left to the table parsers. A text of zero length is invalid JSON and counts as Broken, while
// "null" and "[]" count as Empty.
ReadResult ParseRows(std::string_view text) {
    ReadResult result;
    try {
        result.rows = json::parse(text.begin(), text.end());
    } catch (const json::exception& error) {
        return {ReadResult::Status::Broken, {}, std::string("invalid JSON: ") + error.what()};
    }
    if (result.rows.is_null()) return {ReadResult::Status::Empty, {}, "the file holds null"};
    if (!result.rows.is_array())
        return {
            ReadResult::Status::Broken, {}, "the top level is " + Describe(result.rows) + ", not an array"};
    if (result.rows.empty()) return {ReadResult::Status::Empty, {}, "the file holds no rows"};
    return result;
}

// Loads a resource and, if enciphered is set, deciphers it before parsing. An exception from
// deciphering becomes a Broken result, so callers deal with one status and not with exceptions of
// several kinds.
ReadResult ReadResource(std::string_view path, bool enciphered) {
    auto text = engine::TextAssets::Load(path);
    if (!text) return {ReadResult::Status::Missing, {}, "no resource " + std::string(path)};
    if (!enciphered) return ParseRows(*text);
    std::string plain;
    try {
        plain = EncryptionScript::get_StringDecrypt(*text);
    } catch (const std::exception& error) {
        return {ReadResult::Status::Broken, {}, std::string("cannot decipher: ") + error.what()};
    }
    return ParseRows(plain);
}

}  // namespace

// Table parsers: each builds its table aside and swaps it in whole, so a fault
// never leaves a table half filled.
struct ALLDATA_Parse {
    using A = ALLDATA;

    // Ties a table's name to the functions that fill and empty it. parse reports bad data by
    // throwing TableFault; clear must reset everything parse writes, helper maps included, or
    // lookups would meet leftovers of an earlier load.
    struct TableDef {
        std::string name;     // file name after "encry_"
        std::string message;  // the error line of this table
        std::function<void(const json&)> parse;
        std::function<void()> clear;
    };

    // The list is built at the first call and then stays unchanged for the rest of the program, so
    // pointers handed out by Find remain valid.
    static const std::vector<TableDef>& TableDefs() {
        static const std::vector<TableDef> defs = Build();
        return defs;
    }

    // Exact, case-sensitive search by registry name; gives nullptr for an unknown one.
    static const TableDef* Find(std::string_view name) {
        for (const TableDef& def : TableDefs())
            if (def.name == name) return &def;
        return nullptr;
    }

    // Puts the table's own message first and the detail in brackets, for example the message
    // followed by (gear: no resource ...).
    static void LogFault(const TableDef& def, const std::string& reason) {
        engine::Log::Error(def.message + " (" + def.name + ": " + reason + ")");
    }

    // Parses the rows into the table; on a fault logs it and empties the table.
    static bool Apply(const TableDef& def, const ReadResult& read) {
        if (read.status != ReadResult::Status::Ok) {
            // Clearing here also drops rows from an earlier successful load: after a failed reload
            // the table is empty, not outdated.
            def.clear();
            LogFault(def, read.reason);
            return false;
        }
        try {
            def.parse(read.rows);
            return true;
        } catch (const TableFault& fault) {
            // The parsers assign their statics at the end, so this clear is about older contents,
            // not about a half-filled table.
            def.clear();
            LogFault(def, fault.what());
            return false;
        }
    }

    // The name must be one that Build registers, because the entry found is used without a test.
    // Names from outside go through Table_Json_Load, which does test.
    static bool LoadResource(std::string_view name) {
        const TableDef* def = Find(name);
        return Apply(*def, ReadResource(std::string(kTablePrefix) + std::string(name), true));
    }

    // Registers the tables. The order here is the order of Table_Names, while the loading order is
    // set separately in Load_All.
    static std::vector<TableDef> Build() {
        std::vector<TableDef> defs;
        auto add = [&](std::string name, std::string message, std::function<void(const json&)> parse,
                       std::function<void()> clear) {
            defs.push_back({std::move(name), std::move(message), std::move(parse), std::move(clear)});
        };

        add("Weapon", "무기 데이터 로드 실패", ParseWeapon, [] { A::s_WEAPON_DATA.clear(); });
        add("Survival_Weapon", "서바이벌 무기 데이터 로드 실패", ParseSurvivalWeapon,
            [] { A::s_SURVIVAL_WEAPON_DATA.clear(); });
        // The upgrade rows, the key index and the all-type flags come from the same file and are
        // emptied together. The index holds row numbers that the lookups pass to at(), which would
        // throw if the rows were gone and the index were not.
        add("Survival_Weapon_Upgrade", "서바이벌 무기 업그레이드 데이터 로드 실패", ParseUpgrade, [] {
            A::s_SW_UPGRADE_DATA.clear();
            A::s_Key_Save_Data.clear();
            A::s_All_Type_Data.clear();
        });
        add("Survival_Wave", "서바이벌 웨이브 데이터 로드 실패", ParseWave,
            [] { A::s_SURVIVAL_WAVE_DATA.clear(); });
        add("gear", "기어 데이터 로드 실패", ParseGear, [] { A::s_GEAR_DATA.clear(); });
        add("zombie", "좀비 데이터 로드 실패", ParseZombie, [] { A::s_ZOMBIE_DATA.clear(); });
        add("type_respawn", "리스폰 타입 데이터 로드 실패", ParseRespawnType,
            [] { A::s_RESPAWN_TYPE_DATA.clear(); });
        add("stage_respawn", "리스폰 데이터 로드 실패", ParseRespawn, [] { A::s_RESPAWN_DATA.clear(); });
        add("type_zombie", "등장 좀비 타입 데이터 로드 실패", ParseZombieType,
            [] { A::s_MAKE_ZOMBIE_TYPE_DATA.clear(); });
        add("stage_zombie", "등장 좀비 데이터 로드 실패", ParseStageZombie,
            [] { A::s_MAKE_ZOMBIE_DATA.clear(); });
        add("mission", "미션 데이터 로드 실패", ParseQuest, [] { A::s_MAKE_QUEST_DATA.clear(); });
        add("shop", "상점 데이터 로드 실패", ParseShop, [] { A::s_SHOP_DATA.clear(); });
        // The four packages share one parser. n is captured by value because the functions are
        // called long after this loop has ended; package n lives at place n - 1 of the array.
        for (int n = 1; n <= 4; ++n) {
            add(
                "package" + std::to_string(n), "레벨업 패키지 데이터 로드 실패 = " + std::to_string(n),
                [n](const json& rows) { ParsePackage(n, rows); },
                [n] { A::s_LEVELUP_PACKAGE_DATA[n - 1].clear(); });
        }
        // The points are a fixed array and cannot be empty, so a failed load shows as zeros.
        add("DeathMode", "데스모드 포인트 데이터 로드 실패", ParseDeathMode, [] { A::s_DeathMode.fill(0); });
        add("BossRaid_Support_unit", "encry_BossRaid_Support_unit 데이터 로드 실패", ParseDrone, [] {
            A::s_BOSSRAID_DRONE_DATA.clear();
            A::s_BOSSRAID_DRONE_LEVEL_MAX.clear();
        });
        add("BossRaid_Attribute", "encry_BossRaid_Attribute 데이터 로드 실패", ParseBossRaid,
            [] { A::s_BOSSRAID_DATA.clear(); });
        add("PVP_Playcount", "PVP개별보상 데이터 로드 실패", ParsePlaycount,
            [] { A::s_PLAYCOUNT_REWARD_DATA.clear(); });
        add("PVP_AI_Nickname", "AI 이름 데이터 로드 실패", ParseNickname,
            [] { A::s_PVP_AI_NICKNAME_DATA.clear(); });
        return defs;
    }

    // Cell numbers are column positions in the file, and the 27 passed to KeyedRows covers the
    // last one read, cell 26. A new column needs both a line here and a larger count. The parsers
    // below follow the same pattern.
    static void ParseWeapon(const json& rows) {
        A::s_WEAPON_DATA = KeyedRows<A::WEAPON_DATA_CLASS>(rows, 27, [](const Cells& c, int key, auto& r) {
            r.Weapon_Index = key;
            r.Weapon_Name = c.Text(1);
            r.Weapon_Type = c.Text(2);
            r.Weapon_Reload_Kind = c.Text(3);
            r.Speed_Fire = c.Float(4);
            r.Speed_Reload = c.Float(5);
            r.Atk = c.Float(6);
            r.Critical = c.Float(7);
            r.Totoal_Bullet = c.Int(8);
            r.Magazine_MAX = c.Int(9);
            r.Normal_Play_FOV = c.Float(10);
            r.Normal_Weapon_FOV = c.Float(11);
            r.ZoomIn_Play_FOV = c.Float(12);
            r.ZoomIn_Weapon_FOV = c.Float(13);
            r.Aim_Distance_Start = c.Float(14);
            r.Aim_Distance_Plus = c.Float(15);
            r.Aim_Distance_Minus = c.Float(16);
            r.List_Order = c.Int(17);
            r.Unlock_Gold_Price = c.Int(18);
            r.Unlock_Coin_Price = c.Int(19);
            r.Upgrade_Coin_Price = c.Int(20);
            r.Unlock_Mission_Index = c.Int(21);
            r.Bullet_Coin = c.Int(22);
            r.Fake_Fire_Speed = c.Int(23);
            r.Fake_Reload_Speed = c.Int(24);
            r.Weapon_Rank = c.Text(25);
            r.BulletType = c.Int(26);
        });
    }

    // Fills the table first and filters it afterwards, so a row with an unusable bullet type costs
    // just itself, whereas a malformed cell rejects the whole table.
    static void ParseSurvivalWeapon(const json& rows) {
        A::s_SURVIVAL_WEAPON_DATA =
            KeyedRows<A::SURVIVAL_WEAPON_DATA_CLASS>(rows, 17, [](const Cells& c, int key, auto& r) {
                r.Weapon_Index = key;
                r.Weapon_Type = c.Text(1);
                r.Weapon_Name = c.Text(2);
                r.Atk = c.Float(3);
                r.Fire_Speed = c.Float(4);
                r.Critical = c.Float(5);
                r.Aim_Distance_Start = c.Float(6);
                r.Aim_Distance_Plus = c.Float(7);
                r.Aim_Distance_Minus = c.Float(8);
                r.List_Order = c.Int(9);
                r.Init_Weapon = c.Int(10);
                r.Unlock_Gold_Price = c.Int(11);
                r.Unlock_Coin_Price = c.Int(12);
                r.Unlock_Wave_Value = c.Int(13);
                r.Weapon_Rank = c.Text(14);
                r.Bullet_Type = c.Int(15);
                // Get_Upgade_MAX_Value uses this level to pick the weapon's top upgrade row, so it
                // should match a level present in the upgrade table; without a matching row the
                // maximum is reported as 0.
                r.Upgade_MAX_Value = c.Int(16);
                // The companion launcher turret is the only one that fires shells.
                r.Turret_Atk_Type = key == 2002 ? TURRET_ATK_TYPE::LAUNCHER : TURRET_ATK_TYPE::SHOT;
            });
        // The screens show the bullet mark of type k at place k - 1: a row without
        // a type would point before the first place, so it is left out.
        for (auto row = A::s_SURVIVAL_WEAPON_DATA.begin(); row != A::s_SURVIVAL_WEAPON_DATA.end();) {
            if (row->second.Bullet_Type >= 1) {
                ++row;
                continue;
            }
            engine::Log::Error("Survival_Weapon: weapon " + std::to_string(row->first) + " has bullet type " +
                               std::to_string(row->second.Bullet_Type) + "; the row is left out");
            // erase gives the iterator after the removed row. The loop header does not advance on
            // its own, since stepping an erased iterator would be invalid.
            row = A::s_SURVIVAL_WEAPON_DATA.erase(row);
        }
    }

    // Builds three tables in one pass: the rows by position, an index from upgrade key to
    // position, and a flag per weapon. All three stay local until the last row has passed.
    static void ParseUpgrade(const json& rows) {
        OrderedMap<std::string, int> keys;
        OrderedMap<int, bool> all_type;
        auto table =
            NumberedRows<A::SW_UPGRADE_DATA_CLASS>(rows, 10, [&](const Cells& c, int number, auto& r) {
                r.Weapon_Index = c.Int(0);
                r.Level_Type = LevelTypeFromName(c.Text(1));
                r.Level_Value = c.Int(2);
                r.Cost_Coin = c.Int(3);
                r.Cost_Gold = c.Int(4);
                r.Add_Atk = c.Float(5);
                r.Add_Fire_Speed = c.Float(6);
                r.Add_Critical = c.Float(7);
                r.Rank = c.Text(8);
                r.Text_Color = c.Text(9);
                // The index is what makes a step findable. If row 7 holds weapon 1001, ATK_TYPE,
                // level 3, the index maps "1001_ATK_TYPE_3" to 7.
                std::string key = A::Upgrade_Key(r.Weapon_Index, r.Level_Type, r.Level_Value);
                if (!keys.try_emplace(key, number).second) c.Fail("repeats the upgrade step " + key);
                // try_emplace keeps the existing value, so the first row of a weapon decides its
                // flag and later rows do not change it.
                all_type.try_emplace(r.Weapon_Index, r.Level_Type == A::SW_UPGADE_LEVEL_TYPE::ALL_TYPE);
            });
        // The three moves come after the parsing, where no TableFault can occur any more, so the
        // index and the rows it points to always belong to the same file.
        A::s_SW_UPGRADE_DATA = std::move(table);
        A::s_Key_Save_Data = std::move(keys);
        A::s_All_Type_Data = std::move(all_type);
    }

    static void ParseWave(const json& rows) {
        A::s_SURVIVAL_WAVE_DATA =
            KeyedRows<A::SURVIVAL_WAVE_DATA_CLASS>(rows, 9, [](const Cells& c, int key, auto& r) {
                r.Wave_Index = key;
                r.Make_Group_Index = c.Int(1);
                r.Respawn_Count = c.Int(2);
                r.Zombie_Make_Count = c.Int(3);
                r.Add_HP = c.Float(4);
                r.Add_Power = c.Float(5);
                r.Add_Move_Speed = c.Float(6);
                r.Reward_Coin = c.Int(7);
                r.Reward_Gold = c.Int(8);
            });
    }

    static void ParseGear(const json& rows) {
        A::s_GEAR_DATA = KeyedRows<A::GEAR_DATA_CLASS>(rows, 2, [](const Cells& c, int key, auto& r) {
            r.Index = key;
            r.Gear_Grow = c.Float(1);
        });
    }

    // Speed, Atk_Distance and Atk_Delay are read as whole numbers, unlike HP and Power: a cell of
    // 1.5 would be stored as 2 and not reported.
    static void ParseZombie(const json& rows) {
        A::s_ZOMBIE_DATA = KeyedRows<A::ZOMBIE_DATA_CLASS>(rows, 9, [](const Cells& c, int key, auto& r) {
            r.Index = key;
            r.OJ_Type = c.Int(1);
            r.Sex = c.Int(2);
            r.Atk_Type = c.Int(3);
            r.Atk_Distance = c.Int(4);
            r.HP = c.Float(5);
            r.Power = c.Float(6);
            r.Speed = c.Int(7);
            r.Atk_Delay = c.Int(8);
        });
    }

    static void ParseRespawnType(const json& rows) {
        A::s_RESPAWN_TYPE_DATA =
            KeyedRows<A::RESPAWN_TYPE_DATA_CLASS>(rows, 11, [](const Cells& c, int key, auto& r) {
                r.Index = key;
                // Ten neighbouring cells, 1 to 10, which together with the key make the 11 columns
                // asked for.
                r.Respawn_Index = c.Ints<10>(1);
            });
    }

    static void ParseRespawn(const json& rows) {
        A::s_RESPAWN_DATA = KeyedRows<A::RESPAWN_DATA_CLASS>(rows, 8, [](const Cells& c, int key, auto& r) {
            r.Index = key;
            r.Map_Index = c.Int(1);
            // The stored value is one higher than the cell: 10 in the file becomes 11 here. Code
            // that compares it with the file's number has to allow for that.
            r.First_Ratio = c.Int(2) + 1;
            r.Wave_Respawn_Type = c.Ints<5>(3);
        });
    }

    static void ParseZombieType(const json& rows) {
        A::s_MAKE_ZOMBIE_TYPE_DATA =
            KeyedRows<A::MAKE_ZOMBIE_TYPE_DATA_CLASS>(rows, 11, [](const Cells& c, int key, auto& r) {
                r.Index = key;
                r.Zombie_Index = c.Ints<10>(1);
            });
    }

    static void ParseStageZombie(const json& rows) {
        A::s_MAKE_ZOMBIE_DATA =
            KeyedRows<A::MAKE_ZOMBIE_DATA_CLASS>(rows, 6, [](const Cells& c, int key, auto& r) {
                r.Index = key;
                // Cells 1 to 5 fill five places, the same number that ParseRespawn stores in
                // Wave_Respawn_Type.
                r.Wave_Zombie_Type = c.Ints<5>(1);
            });
    }

    static void ParseQuest(const json& rows) {
        A::s_MAKE_QUEST_DATA =
            KeyedRows<A::MAKE_QUEST_DATA_CLASS>(rows, 5, [](const Cells& c, int key, auto& r) {
                r.Index = key;
                r.Mission_Type = c.Int(1);
                r.Count = c.Int(2);
                r.Reward_Type = c.Int(3);
                r.Reward_Value = c.Int(4);
            });
    }

    static void ParseShop(const json& rows) {
        A::s_SHOP_DATA = KeyedRows<A::SHOP_DATA_CLASS>(rows, 6, [](const Cells& c, int key, auto& r) {
            r.Shop_Index = key;
            r.Shop_Type = c.Text(1);
            r.Value_Main = c.Int(2);
            r.Value_Bonus = c.Int(3);
            r.Price_Type = c.Text(4);
            r.Price_Value = c.Int(5);
        });
    }

    // n runs from 1 to 4 as in the resource names, and the key is unique within one package, so
    // different packages may use the same index.
    static void ParsePackage(int n, const json& rows) {
        A::s_LEVELUP_PACKAGE_DATA[n - 1] =
            KeyedRows<A::LEVELUP_PACKAGE_DATA_CLASS>(rows, 3, [](const Cells& c, int key, auto& r) {
                r.Package_Index = key;
                r.Package_Count = c.Int(1);
                r.Package_Value = c.Int(2);
            });
    }

    static void ParseDeathMode(const json& rows) {
        // Starts from zeros, so a name absent from the file leaves its pair at 0. Two neighbouring
        // places belong to a name: StageType has 0 and 1, SurvivalType 2 and 3, BossRaidType 4 and
        // 5.
        std::array<float, 6> points{};
        for (size_t n = 0; n < rows.size(); ++n) {
            // The shape test comes before the name is known, so a row that will be skipped must
            // still have three cells and a readable name. If a known name appears twice, the later
            // row wins.
            Cells c(rows[n], n, 3);
            std::string name = c.Text(0);
            int slot = name == "StageType" ? 0 : name == "SurvivalType" ? 2 : name == "BossRaidType" ? 4 : -1;
            if (slot < 0) continue;  // rows of other names carry nothing the game reads
            points[slot] = c.Float(1);
            points[slot + 1] = c.Float(2);
        }
        A::s_DeathMode = points;
    }

    // Rows are keyed by position because a drone has one row per level and its index alone would
    // repeat. Drone_Data finds a row again by comparing index and level.
    static void ParseDrone(const json& rows) {
        OrderedMap<int, int> level_max;
        auto table =
            NumberedRows<A::BOSSRAID_DRONE_DATA_CLASS>(rows, 7, [&](const Cells& c, int number, auto& r) {
                // Repeats the row's own key inside the row, so a copy taken out of the table still
                // tells where it came from.
                r.Key_Result = number;
                r.Index = c.Int(0);
                r.Level = c.Int(1);
                r.Cost_Coin = c.Int(2);
                r.Cost_Gold = c.Int(3);
                r.Atk = c.Int(4);
                r.Fire_Speed = c.Float(5);
                r.Critical = c.Float(6);
                // The table lists its levels in rising order; the last row is the top.
                if (static_cast<size_t>(number) + 1 == rows.size()) level_max.try_emplace(r.Index, r.Level);
            });
        A::s_BOSSRAID_DRONE_DATA = std::move(table);
        A::s_BOSSRAID_DRONE_LEVEL_MAX = std::move(level_max);
    }

    // The size test precedes the parsing, so a table of 21 stages is refused as a whole and not
    // cut down to 20.
    static void ParseBossRaid(const json& rows) {
        // Raid progress keeps one clear state per stage in a fixed block.
        if (rows.size() > kBossRaidStagesMax)
            throw TableFault("holds " + std::to_string(rows.size()) + " raid stages; at most " +
                             std::to_string(kBossRaidStagesMax) + " have a clear state");
        A::s_BOSSRAID_DATA =
            KeyedRows<A::BOSSRAID_DATA_CLASS>(rows, 13, [](const Cells& c, int key, auto& r) {
                r.Stage_Index = key;
                r.Boss_Index = c.Int(1);
                r.Scene_Name = c.Text(2);
                r.Angry_Type = c.Int(3);
                r.Add_HP = c.Int(4);
                r.Add_Atk = c.Int(5);
                r.Add_MoveSpeed = c.Float(6);
                r.Display_Img = c.Text(7);
                r.Reward_Coin = c.Int(8);
                r.Reward_Gold = c.Int(9);
                r.Reward_First_Coin = c.Int(10);
                r.Reward_First_Gold = c.Int(11);
                r.Reward_EXP = c.Int(12);
            });
    }

    // The play count range is stored as given: neither the order of minimum and maximum nor gaps
    // between rows are checked here. Rows keep their file position as key.
    static void ParsePlaycount(const json& rows) {
        A::s_PLAYCOUNT_REWARD_DATA =
            NumberedRows<A::PVP_PLAYCOUNT_REWARD_CLASS>(rows, 8, [](const Cells& c, int, auto& r) {
                r.Pvpplay_Count_Min = c.Int(0);
                r.Pvpplay_Count_Max = c.Int(1);
                r.Reward_Type_1 = c.Int(2);
                r.Reward_Value_1 = c.Int(3);
                r.Reward_Type_2 = c.Int(4);
                r.Reward_Value_2 = c.Int(5);
                r.Reward_Type_3 = c.Int(6);
                r.Reward_Value_3 = c.Int(7);
            });
    }

    static void ParseNickname(const json& rows) {
        A::s_PVP_AI_NICKNAME_DATA = NumberedRows<A::PVP_AI_NICKNAME_CLASS>(
            rows, 1, [](const Cells& c, int, auto& r) { r.AI_Name = c.Text(0); });
    }

    // One language file: objects with "IDX" and "Text", unique indexes. A bad entry
    // is skipped with one warning naming the file and the index; the rest loads.
    static A::TextTable ParseLanguage(const json& rows, const std::string& path) {
        A::TextTable table;
        for (size_t n = 0; n < rows.size(); ++n) {
            const json& entry = rows[n];
            // Until the index has been read, the position is all that can identify the entry; once
            // it is known, it is added to this text for the later messages.
            std::string where = "entry " + std::to_string(n);
            try {
                if (!entry.is_object()) throw TableFault("is " + Describe(entry) + ", not an object");
                auto idx = entry.find("IDX");
                if (idx == entry.end()) throw TableFault("lacks \"IDX\"");
                int key = 0;
                // The inner try puts the field name in front of CellInt's message, which speaks of
                // the value alone, and passes the fault on to the outer handler that skips the
                // entry.
                try {
                    key = CellInt(*idx);
                } catch (const TableFault& fault) {
                    throw TableFault(std::string("\"IDX\": ") + fault.what());
                }
                where += " (IDX " + std::to_string(key) + ")";
                auto text = entry.find("Text");
                if (text == entry.end()) throw TableFault("lacks \"Text\"");
                // Stays empty when "Text" is null, so such an entry loads as an empty string,
                // while an entry without the field is skipped.
                std::string value;
                if (text->is_string()) {
                    value = text->get<std::string>();
                } else if (auto number = NumberText(*text)) {
                    value = *number;
                } else if (!text->is_null()) {
                    throw TableFault("\"Text\": expected text, found " + Describe(*text));
                }
                // The index is claimed after the text has proved readable. If the first entry with
                // IDX 12 has an array as its text and the second a proper string, the second one
                // is stored and not refused as a repeat.
                auto [row, added] = table.try_emplace(key);
                if (!added) throw TableFault("repeats an index; the first one is kept");
                row->second.Index = key;
                row->second.Text_Data = std::move(value);
            } catch (const TableFault& fault) {
                engine::Log::Warning("언어 데이터 (" + path + ": " + where + " " + fault.what() +
                                     "; skipped)");
            }
        }
        return table;
    }
};

// ---- Loaders -------------------------------------------------------------------

void ALLDATA::Weapon_Data_Init() {
    // The result is dropped on purpose in these loaders: a failure has already been logged and the
    // table emptied by Apply, and loading goes on with the next table.
    ALLDATA_Parse::LoadResource("Weapon");
}
void ALLDATA::Survival_Weapon_Data_Init() {
    ALLDATA_Parse::LoadResource("Survival_Weapon");
}
void ALLDATA::Survival_Weapon_Upgade_Data_Init() {
    ALLDATA_Parse::LoadResource("Survival_Weapon_Upgrade");
}
void ALLDATA::Survival_Wave_Data_Init() {
    ALLDATA_Parse::LoadResource("Survival_Wave");
}
void ALLDATA::Gear_Data_Init() {
    ALLDATA_Parse::LoadResource("gear");
}
void ALLDATA::Zombie_Data_Init() {
    ALLDATA_Parse::LoadResource("zombie");
}
void ALLDATA::Respawn_Type_Data_Init() {
    ALLDATA_Parse::LoadResource("type_respawn");
}
void ALLDATA::Respawn_Data_Init() {
    ALLDATA_Parse::LoadResource("stage_respawn");
}
void ALLDATA::Make_Zombie_Type_Data_Init() {
    ALLDATA_Parse::LoadResource("type_zombie");
}
void ALLDATA::Make_Zombie_Data_Init() {
    ALLDATA_Parse::LoadResource("stage_zombie");
}
void ALLDATA::Make_Quest_Data_Init() {
    ALLDATA_Parse::LoadResource("mission");
}
void ALLDATA::Shop_Data_Init() {
    ALLDATA_Parse::LoadResource("shop");
}
void ALLDATA::DeathMode_Point_Data_Init() {
    ALLDATA_Parse::LoadResource("DeathMode");
}
void ALLDATA::BossRaid_Drone_Data_Init() {
    ALLDATA_Parse::LoadResource("BossRaid_Support_unit");
}
void ALLDATA::BossRaid_Data_Init() {
    ALLDATA_Parse::LoadResource("BossRaid_Attribute");
}
void ALLDATA::PVP_Playcount_Data_Init() {
    ALLDATA_Parse::LoadResource("PVP_Playcount");
}
void ALLDATA::PVP_AI_Nickname_Data_Init() {
    ALLDATA_Parse::LoadResource("PVP_AI_Nickname");
}

void ALLDATA::LevelUp_Package_Data_Init() {
    // The loop below may stop early, so all four are emptied up front. Otherwise a reload failing
    // at package 2 would leave the old contents in 3 and 4; like this, 1 is fresh and 2 to 4 are
    // empty. No error is logged for the packages that were not tried.
    for (auto& table : s_LEVELUP_PACKAGE_DATA) table.clear();
    // The first package that cannot be read ends the loader; the later ones stay empty.
    for (int n = 1; n <= 4; ++n)
        if (!ALLDATA_Parse::LoadResource("package" + std::to_string(n))) return;
}

void ALLDATA::Make_Text_Data_Init() {
    // Removes the tables of an earlier run, so that a slot not reached this time has no value at
    // all.
    for (auto& slot : s_TEXT_DATA) slot.reset();
    for (int slot = 0; slot < LANGUAGE_COUNT; ++slot) {
        // The slot gets an empty table before its file is read. If the file of slot 2 is missing,
        // slots 0 and 1 are loaded, slot 2 holds an empty table and the later ones hold none, so
        // having a value does not mean having texts.
        s_TEXT_DATA[slot].emplace();
        std::string path = "111_LanguageFile/" + std::string(Language_Kind[slot]) + "/TextData";
        ReadResult read = ReadResource(path, false);
        // A missing or empty file ends the loading: the build ships the slots in order.
        if (read.status == ReadResult::Status::Missing || read.status == ReadResult::Status::Empty) return;
        // A broken file is rethrown as a TableFault to share the handler below; the loop then
        // continues with the next language.
        try {
            if (read.status == ReadResult::Status::Broken) throw TableFault(read.reason);
            *s_TEXT_DATA[slot] = ALLDATA_Parse::ParseLanguage(read.rows, path);
        } catch (const TableFault& fault) {
            // A file that is no list of entries costs only its own slot.
            engine::Log::Error("언어 데이터 로드 실패 (" + path + ": " + fault.what() + ")");
        }
    }
}

void ALLDATA::Rank_Color_Init() {
    // The colours are fixed in code and need no resource. Clearing first gives a repeated call the
    // same result as the first one.
    s_Rank_Color.clear();
    s_Rank_Color.insert({"SSS", {217, 0, 255, 255}});
    s_Rank_Color.insert({"SS", {217, 0, 255, 255}});
    s_Rank_Color.insert({"S", {255, 174, 0, 255}});
    s_Rank_Color.insert({"A", {255, 13, 0, 144}});
    s_Rank_Color.insert({"B", {0, 130, 255, 255}});
    s_Rank_Color.insert({"C", {13, 195, 0, 255}});
    s_Rank_Color.insert({"D", {144, 144, 144, 255}});
}

// Hands out the rows of an enciphered resource without touching a table. The path is used as
// given, with no prefix added. Missing, empty and broken files all give nullopt and no log line,
// so a caller that needs the reason has to report it.
std::optional<nlohmann::json> ALLDATA::Text_Data_Load(std::string_view path) {
    ReadResult read = ReadResource(path, true);
    if (read.status != ReadResult::Status::Ok) return std::nullopt;
    // rows is a member of a local object, which the language does not move by itself on return;
    // without std::move the whole document would be copied.
    return std::move(read.rows);
}

// Same contract as Text_Data_Load for resources stored as plain JSON.
std::optional<nlohmann::json> ALLDATA::Text_Data_Non_Decrypt_Load(std::string_view path) {
    ReadResult read = ReadResource(path, false);
    if (read.status != ReadResult::Status::Ok) return std::nullopt;
    return std::move(read.rows);
}

// Runs the loaders one after another in the listed order and calls after, if one is given, once
// each has returned, for instance to advance a progress display. The call is made for a failed
// table too, so it signals progress and not success.
void ALLDATA::Load_All(const std::function<void(std::string_view)>& after) {
    struct Loader {
        // The loader's function name, not the registry name that Table_Json_Load takes. It views a
        // literal, so the callback may keep it.
        std::string_view name;
        void (*load)();
    };
    static constexpr Loader loaders[] = {
        {"Weapon_Data_Init", &ALLDATA::Weapon_Data_Init},
        {"Survival_Weapon_Data_Init", &ALLDATA::Survival_Weapon_Data_Init},
        {"Survival_Weapon_Upgade_Data_Init", &ALLDATA::Survival_Weapon_Upgade_Data_Init},
        {"Survival_Wave_Data_Init", &ALLDATA::Survival_Wave_Data_Init},
        {"Gear_Data_Init", &ALLDATA::Gear_Data_Init},
        {"Zombie_Data_Init", &ALLDATA::Zombie_Data_Init},
        {"Respawn_Type_Data_Init", &ALLDATA::Respawn_Type_Data_Init},
        {"Respawn_Data_Init", &ALLDATA::Respawn_Data_Init},
        {"Make_Zombie_Type_Data_Init", &ALLDATA::Make_Zombie_Type_Data_Init},
        {"Make_Zombie_Data_Init", &ALLDATA::Make_Zombie_Data_Init},
        {"Make_Quest_Data_Init", &ALLDATA::Make_Quest_Data_Init},
        {"Shop_Data_Init", &ALLDATA::Shop_Data_Init},
        {"LevelUp_Package_Data_Init", &ALLDATA::LevelUp_Package_Data_Init},
        {"DeathMode_Point_Data_Init", &ALLDATA::DeathMode_Point_Data_Init},
        {"BossRaid_Drone_Data_Init", &ALLDATA::BossRaid_Drone_Data_Init},
        {"BossRaid_Data_Init", &ALLDATA::BossRaid_Data_Init},
        {"Make_Text_Data_Init", &ALLDATA::Make_Text_Data_Init},
        {"Rank_Color_Init", &ALLDATA::Rank_Color_Init},
        {"PVP_Playcount_Data_Init", &ALLDATA::PVP_Playcount_Data_Init},
        {"PVP_AI_Nickname_Data_Init", &ALLDATA::PVP_AI_Nickname_Data_Init},
    };
    for (const Loader& loader : loaders) {
        loader.load();  // a table that cannot be read is logged and left empty
        if (after) after(loader.name);
    }
}

// Returns copies in registration order. Language texts and rank colours are not in the registry
// and so do not appear.
std::vector<std::string> ALLDATA::Table_Names() {
    std::vector<std::string> names;
    for (const auto& def : ALLDATA_Parse::TableDefs()) names.push_back(def.name);
    return names;
}

// Replaces one table from JSON text in plain form, through the same parser and the same fault
// handling as the resources. A false result for a known table means that it is now empty; an
// unknown name changes nothing.
bool ALLDATA::Table_Json_Load(std::string_view table_name, std::string_view json_text) {
    const ALLDATA_Parse::TableDef* def = ALLDATA_Parse::Find(table_name);
    if (!def) {
        engine::Log::Error("알 수 없는 테이블 (" + std::string(table_name) + ")");
        return false;
    }
    return ALLDATA_Parse::Apply(*def, ParseRows(json_text));
}

// ---- Lookups -------------------------------------------------------------------

std::string_view ALLDATA::Level_Type_Name(SW_UPGADE_LEVEL_TYPE type) {
    // These strings are matched against the upgrade file and built into the upgrade keys, so they
    // must stay equal to the file's spelling.
    switch (type) {
        case SW_UPGADE_LEVEL_TYPE::ATK_TYPE:
            return "ATK_TYPE";
        case SW_UPGADE_LEVEL_TYPE::ATKSPEED_TYPE:
            return "ATKSPEED_TYPE";
        case SW_UPGADE_LEVEL_TYPE::CRITICALCHANCE_TYPE:
            return "CRITICALCHANCE_TYPE";
        case SW_UPGADE_LEVEL_TYPE::ALL_TYPE:
            return "ALL_TYPE";
    }
    // Reached just for a value outside the enumeration, and agrees with the fallback of
    // LevelTypeFromName.
    return "ATK_TYPE";
}

// The one place where the key format is defined: weapon 1001, ATK_TYPE, level 3 gives
// "1001_ATK_TYPE_3". ParseUpgrade stores keys made here and the lookups search for keys made here,
// so a change reaches both sides at once.
std::string ALLDATA::Upgrade_Key(int weapon_index, SW_UPGADE_LEVEL_TYPE type, int level) {
    std::string key = std::to_string(weapon_index);
    key += '_';
    key += Level_Type_Name(type);
    key += '_';
    key += std::to_string(level);
    return key;
}

std::optional<ALLDATA::SW_UPGRADE_LEVEL_DATA_CLASS> ALLDATA::SW_Upgrade(int weapon_index,
                                                                        SW_UPGADE_LEVEL_TYPE type,
                                                                        int level) {
    // Two steps: the key leads to a row number, the number to the row. A step the table lacks
    // gives nullopt. at() finds its row because the index and the rows are filled and cleared
    // together.
    auto found = s_Key_Save_Data.find(Upgrade_Key(weapon_index, type, level));
    if (found == s_Key_Save_Data.end()) return std::nullopt;
    const SW_UPGRADE_DATA_CLASS& row = s_SW_UPGRADE_DATA.at(found->second);
    SW_UPGRADE_LEVEL_DATA_CLASS result;
    result.Cost_Coin = row.Cost_Coin;
    result.Cost_Gold = row.Cost_Gold;
    result.Add_Atk = row.Add_Atk;
    result.Add_Fire_Speed = row.Add_Fire_Speed;
    result.Add_Critical = row.Add_Critical;
    result.Rank = row.Rank;
    result.Text_Color = row.Text_Color;
    // A step of ALL_TYPE raises three values at once and so reports three maxima, fetched by kind
    // 0, 1 and 2. Other types raise one value and fill Max_Upgrade_Value; the fields not set here
    // keep their defaults.
    if (type == SW_UPGADE_LEVEL_TYPE::ALL_TYPE) {
        result.ALLType_Atk_Max_Value = Get_Upgade_MAX_Value(weapon_index, type, 0);
        result.ALLType_FireSpeed_Max_Value = Get_Upgade_MAX_Value(weapon_index, type, 1);
        result.ALLType_Critical_Max_Value = Get_Upgade_MAX_Value(weapon_index, type, 2);
    } else {
        result.Max_Upgrade_Value = Get_Upgade_MAX_Value(weapon_index, type, 0);
    }
    return result;
}

// Gives the bonus stored at the weapon's top level, not the largest bonus of any row. With
// Upgade_MAX_Value 10, weapon 1001 and ATK_TYPE it reads Add_Atk from the row "1001_ATK_TYPE_10".
// An unknown weapon, or a top level without a row, gives 0, which cannot be told from a real bonus
// of 0.
float ALLDATA::Get_Upgade_MAX_Value(int weapon_index, SW_UPGADE_LEVEL_TYPE type, int kind) {
    auto weapon = s_SURVIVAL_WEAPON_DATA.find(weapon_index);
    if (weapon == s_SURVIVAL_WEAPON_DATA.end()) return 0;
    auto found = s_Key_Save_Data.find(Upgrade_Key(weapon_index, type, weapon->second.Upgade_MAX_Value));
    if (found == s_Key_Save_Data.end()) return 0;
    const SW_UPGRADE_DATA_CLASS& top = s_SW_UPGRADE_DATA.at(found->second);
    switch (type) {
        case SW_UPGADE_LEVEL_TYPE::ATK_TYPE:
            return top.Add_Atk;
        case SW_UPGADE_LEVEL_TYPE::ATKSPEED_TYPE:
            return top.Add_Fire_Speed;
        case SW_UPGADE_LEVEL_TYPE::CRITICALCHANCE_TYPE:
            return top.Add_Critical;
        case SW_UPGADE_LEVEL_TYPE::ALL_TYPE:
            // kind counts for ALL_TYPE alone: 0 is attack, 1 fire speed, 2 critical, and other
            // numbers give 0. The remaining types ignore it.
            return kind == 0   ? top.Add_Atk
                   : kind == 1 ? top.Add_Fire_Speed
                   : kind == 2 ? top.Add_Critical
                               : 0;
    }
    return 0;
}

// Searches without inserting, so asking about a weapon with no upgrade rows gives false and leaves
// the table unchanged.
bool ALLDATA::All_Type_Check(int weapon_index) {
    auto found = s_All_Type_Data.find(weapon_index);
    return found != s_All_Type_Data.end() && found->second;
}

// Walks the table because its keys are row positions, and returns a copy of the first row where
// both numbers match. The copy stays usable after a reload; an unknown drone or level gives
// nullopt.
std::optional<ALLDATA::BOSSRAID_DRONE_DATA_CLASS> ALLDATA::Drone_Data(int drone_index, int level) {
    for (const auto& [key, row] : s_BOSSRAID_DRONE_DATA)
        if (row.Index == drone_index && row.Level == level) return row;
    return std::nullopt;
}

void ALLDATA::ResetForTest() {
    // Going through the registry covers whatever Build registers, so a new table needs no line
    // here. Texts and rank colours have no registry entry and are reset by hand.
    for (const auto& def : ALLDATA_Parse::TableDefs()) def.clear();
    for (auto& slot : s_TEXT_DATA) slot.reset();
    s_Rank_Color.clear();
}
