/*
 * Moves typed values in and out of the preference store. Bool, byte, long and ulong values go out
 * as text through SaveText and come back through StoredText and a parser, while int and float use
 * the store's own kinds directly. The store is looked up anew on each call, so a change made with
 * Bind takes effect from the next one. A load reports no failure to its caller: it returns the
 * zero value instead. Saving does not flush, so SaveData_Record or SaveData_Checkpoint has to
 * follow a group of writes.
 */
#include "core/SAVE_Script.h"

#include <charconv>
#include <limits>
#include <optional>
#include <type_traits>

#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "engine/prefs/PrefStore.h"

namespace {

// Shared by the whole program and not owned here. Null means that the current runtime's store is
// used.
engine::PrefStore* g_store = nullptr;

// The bound store, else the current runtime's: a store bound by hand must not
// outlive the runtime that owns it, so the game itself never binds one.
engine::PrefStore* Store(std::string_view) {
    return g_store ? g_store : &engine::Runtime::Current().prefs();
}

// A fixed ASCII set. Unlike std::isspace it does not depend on the locale, and it accepts negative
// char values.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Copies nothing: the result points into the caller's text, which must outlive it. Text made only
// of white space becomes empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Folds only A to Z; other bytes have to match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Decimal digits with an optional sign and surrounding white space, in T's range.
template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    // The sign is taken off by hand because from_chars accepts none for an unsigned number. Only
    // one is removed, so "+-7" fails the digit test below.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // The whole text must be used: "12abc" stops at the "a" and is rejected. A magnitude above the
    // 64-bit unsigned range comes back as an error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;

    if (!negative) {
        // Rejects instead of wrapping: "300" read as a byte exceeds 255 and gives nothing.
        if (magnitude > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(magnitude);
    }
    // Accepts "-0" for unsigned types too, and keeps magnitude - 1 below from wrapping round.
    if (magnitude == 0) return T{0};
    if constexpr (std::is_unsigned_v<T>) {
        return std::nullopt;
    } else {
        // The lowest value's magnitude is one more than the highest value.
        if (magnitude - 1 > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        // Subtracting 1 before negating and again afterwards reaches the lowest value without
        // overflow. "-5" goes 5, 4, -4, -5; for a long, magnitude 2^63 becomes the highest value,
        // its negative, then the lowest value.
        return static_cast<T>(-static_cast<T>(magnitude - 1) - 1);
    }
}

// Ignoring case lets the "True" and "False" written by SaveData match. Numbers such as "1" are not
// accepted.
std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

// The text behind a text-kept value; empty when the key is absent or of another kind.
std::string StoredText(std::string_view key) {
    engine::PrefStore* store = Store(key);
    // Without the kind test a key saved as int could reach the text parsers; here it reads as
    // empty, so LoadData_Get_Long gives 0 for it.
    if (!store || store->Kind(key) != engine::PrefKind::Text) return {};
    return store->GetString(key);
}

// parse takes the text and returns an optional T. Empty text gives T{} silently; only text that
// fails to parse is logged, and the key keeps its content.
template <class T, class Parse>
T LoadText(std::string_view key, const char* typeName, Parse parse) {
    const std::string text = StoredText(key);
    if (text.empty()) return T{};
    // Tests whether a value was parsed, not the value itself, so a stored "False" or "0" returns
    // here without a warning.
    if (std::optional<T> value = parse(text)) return *value;
    engine::Log::Warning("SAVE_Script: \"" + std::string(key) + "\" holds \"" + text + "\", which is not a " +
                         typeName + "; read as absent");
    return T{};
}

template <class T>
T LoadInteger(std::string_view key, const char* typeName) {
    return LoadText<T>(key, typeName, [](std::string_view text) { return ParseInteger<T>(text); });
}

void SaveText(std::string_view key, std::string_view text) {
    if (engine::PrefStore* store = Store(key)) store->SetString(key, text);
}

}  // namespace

void SAVE_Script::Bind(engine::PrefStore* store) {
    g_store = store;
}
engine::PrefStore* SAVE_Script::Bound() {
    // Gives the store in effect, so after Bind(nullptr) this is the runtime's store and not null.
    return Store({});
}

void SAVE_Script::SaveData(std::string_view key, bool value) {
    SaveText(key, value ? "True" : "False");
}
void SAVE_Script::SaveData(std::string_view key, uint8_t value) {
    // to_string takes the byte as a number: 65 is stored as "65", not as the letter "A".
    SaveText(key, std::to_string(value));
}
void SAVE_Script::SaveData(std::string_view key, int32_t value) {
    if (engine::PrefStore* store = Store(key)) store->SetInt(key, value);
}
void SAVE_Script::SaveData(std::string_view key, float value) {
    if (engine::PrefStore* store = Store(key)) store->SetFloat(key, value);
}
void SAVE_Script::SaveData(std::string_view key, int64_t value) {
    SaveText(key, std::to_string(value));
}
void SAVE_Script::SaveData(std::string_view key, uint64_t value) {
    SaveText(key, std::to_string(value));
}
void SAVE_Script::SaveData(std::string_view key, std::string_view value) {
    SaveText(key, value);
}

bool SAVE_Script::SaveData_Record() {
    engine::PrefStore* store = Store("(save)");
    return store && store->Save();
}

bool SAVE_Script::SaveData_Checkpoint() {
    engine::PrefStore* store = Store("(checkpoint)");
    return store && store->Checkpoint();
}

bool SAVE_Script::LoadData_Get_Bool(std::string_view key) {
    return LoadText<bool>(key, "bool", ParseBool);
}
uint8_t SAVE_Script::LoadData_Get_Byte(std::string_view key) {
    return LoadInteger<uint8_t>(key, "byte");
}
int64_t SAVE_Script::LoadData_Get_Long(std::string_view key) {
    return LoadInteger<int64_t>(key, "long");
}
uint64_t SAVE_Script::LoadData_Get_Ulong(std::string_view key) {
    return LoadInteger<uint64_t>(key, "ulong");
}
uint16_t SAVE_Script::LoadData_Get_Ushort(std::string_view key) {
    return LoadInteger<uint16_t>(key, "ushort");
}

int32_t SAVE_Script::LoadData_Get_Int(std::string_view key) {
    engine::PrefStore* store = Store(key);
    // The kind must be Int: a number kept as text, as SaveData does for a long, reads as 0 here.
    return store && store->Kind(key) == engine::PrefKind::Int ? store->GetInt(key) : 0;
}
float SAVE_Script::LoadData_Get_Float(std::string_view key) {
    engine::PrefStore* store = Store(key);
    return store && store->Kind(key) == engine::PrefKind::Float ? store->GetFloat(key) : 0.0f;
}
std::string SAVE_Script::LoadData_Get_String(std::string_view key) {
    return StoredText(key);
}

void SAVE_Script::SaveData_Delete() {
    engine::Log::Warning("SAVE DATA DELETE!");
    if (engine::PrefStore* store = Store("(all)")) store->DeleteAll();
}
void SAVE_Script::SaveData_Delete(std::string_view key) {
    if (engine::PrefStore* store = Store(key)) store->DeleteKey(key);
}
