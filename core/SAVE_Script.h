#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class PrefStore;
}

// Typed access to the preference store: the one place that fixes how each value
// type is kept, so that what one block writes another reads back.
//
//   bool                 text  "True" / "False"
//   byte, long, ulong    text  decimal digits ("-" before a negative long)
//   ushort               text  decimal digits (read only)
//   int, float, string   the store's own integer, float and text kinds
//
// A key that is absent, holds another kind, or holds empty text reads as 0, false
// or the empty text. Stored text that does not parse in the value type reads the
// same way, with a warning.
class SAVE_Script {
  public:
    // The store every call goes to: the current runtime's, unless a test binds
    // another (nullptr goes back to the runtime's).
    static void Bind(engine::PrefStore* store);
    static engine::PrefStore* Bound();

    static void SaveData(std::string_view key, bool value);
    static void SaveData(std::string_view key, uint8_t value);
    static void SaveData(std::string_view key, int32_t value);
    static void SaveData(std::string_view key, float value);
    static void SaveData(std::string_view key, int64_t value);
    static void SaveData(std::string_view key, uint64_t value);
    static void SaveData(std::string_view key, std::string_view value);
    // Keeps a string literal from converting to bool.
    static void SaveData(std::string_view key, const char* value) { SaveData(key, std::string_view(value)); }
    static void SaveData(std::string_view key, const std::string& value) {
        SaveData(key, std::string_view(value));
    }

    // Makes every write so far durable. False when the store could not save.
    static bool SaveData_Record();
    // SaveData_Record, then a full sync of the store to disk, so the save also
    // survives a power cut. Dearer: for going to the background, scene moves, exit.
    static bool SaveData_Checkpoint();

    static bool LoadData_Get_Bool(std::string_view key);
    static uint8_t LoadData_Get_Byte(std::string_view key);
    static int32_t LoadData_Get_Int(std::string_view key);
    static float LoadData_Get_Float(std::string_view key);
    static int64_t LoadData_Get_Long(std::string_view key);
    static uint64_t LoadData_Get_Ulong(std::string_view key);
    static uint16_t LoadData_Get_Ushort(std::string_view key);
    static std::string LoadData_Get_String(std::string_view key);

    static void LoadData(std::string_view key, bool& value) { value = LoadData_Get_Bool(key); }
    static void LoadData(std::string_view key, uint8_t& value) { value = LoadData_Get_Byte(key); }
    static void LoadData(std::string_view key, int32_t& value) { value = LoadData_Get_Int(key); }
    static void LoadData(std::string_view key, float& value) { value = LoadData_Get_Float(key); }
    static void LoadData(std::string_view key, int64_t& value) { value = LoadData_Get_Long(key); }
    static void LoadData(std::string_view key, uint64_t& value) { value = LoadData_Get_Ulong(key); }
    static void LoadData(std::string_view key, uint16_t& value) { value = LoadData_Get_Ushort(key); }
    static void LoadData(std::string_view key, std::string& value) { value = LoadData_Get_String(key); }

    // Deletes every key ("SAVE DATA DELETE!" warning) or one key; neither flushes.
    static void SaveData_Delete();
    static void SaveData_Delete(std::string_view key);
};
