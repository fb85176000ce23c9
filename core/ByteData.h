#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

// A fixed-size byte buffer with a running position, packing values one after
// another in little-endian order (the layout of the cloud save record):
//
//   bool 1 byte (reads any non-zero as true); byte 1; short/ushort 2; int/uint 4;
//   float 4 (IEEE single); long 8; double 8 (IEEE double); string: int byte count,
//   then UTF-8, no terminator; byte array: short byte count, then the bytes;
//   Vector3: three floats x, y, z.
//
// The buffer never grows. A write or read that would pass either end of it throws
// ByteData::RangeError and leaves the bytes and DataIndex as they were.
class ByteData {
  public:
    class RangeError : public std::out_of_range {
      public:
        using std::out_of_range::out_of_range;
    };

    // Four zero bytes.
    static const std::array<uint8_t, 4> NullData;

    // Position of the next byte to write or read.
    int DataIndex = 0;

    // A new zeroed buffer of _size + _addLenth bytes; the first _addLenth bytes are
    // left free for the caller, so writing starts after them.
    ByteData(int _size, int _addLenth);
    // Works on the caller's bytes in place (no copy), from the first byte: writes
    // change the caller's storage, which must outlive this buffer and its copies.
    explicit ByteData(std::span<uint8_t> _data);

    ByteData(const ByteData& other);
    ByteData(ByteData&& other) noexcept;
    ByteData& operator=(const ByteData& other);
    ByteData& operator=(ByteData&& other) noexcept;

    std::span<uint8_t> data() const { return data_; }

    // ---- On this buffer, at DataIndex ---------------------------------------------

    void InPutByte(bool value) { InPutByte(data_, DataIndex, value); }
    void InPutByte(uint8_t value) { InPutByte(data_, DataIndex, value); }
    void InPutByte(int16_t value) { InPutByte(data_, DataIndex, value); }
    void InPutByte(uint16_t value) { InPutByte(data_, DataIndex, value); }
    void InPutByte(int32_t value) { InPutByte(data_, DataIndex, value); }
    void InPutByte(uint32_t value) { InPutByte(data_, DataIndex, value); }
    void InPutByte(float value) { InPutByte(data_, DataIndex, value); }
    void InPutByte(int64_t value) { InPutByte(data_, DataIndex, value); }
    void InPutByte(double value) { InPutByte(data_, DataIndex, value); }
    void InPutByte(std::string_view value) { InPutByte(data_, DataIndex, value); }
    // Keeps a string literal from converting to bool.
    void InPutByte(const char* value) { InPutByte(std::string_view(value)); }
    void InPutByte(const std::string& value) { InPutByte(std::string_view(value)); }
    // Count then bytes; the count is a signed short, so at most 32767 bytes.
    void InPutByte(std::span<const uint8_t> value) { InPutByteArray(data_, DataIndex, value); }
    void InPutByte(const std::vector<uint8_t>& value) { InPutByte(std::span<const uint8_t>(value)); }
    void InPutByte(const engine::Vector3& value) { InPutByte(data_, DataIndex, value); }

    bool Getbool() { return Getbool(data_, DataIndex); }
    uint8_t Getbyte() { return Getbyte(data_, DataIndex); }
    int16_t Getshort() { return Getshort(data_, DataIndex); }
    uint16_t Getushort() { return Getushort(data_, DataIndex); }
    int32_t Getint() { return Getint(data_, DataIndex); }
    uint32_t Getuint() { return Getuint(data_, DataIndex); }
    int64_t Getlong() { return Getlong(data_, DataIndex); }
    float Getfloat() { return Getfloat(data_, DataIndex); }
    double Getdouble() { return Getdouble(data_, DataIndex); }
    std::string Getstring() { return Getstring(data_, DataIndex); }
    engine::Vector3 GetVector3() { return GetVector3(data_, DataIndex); }
    // A short count, then that many bytes.
    std::vector<uint8_t> GetBytes() { return GetBytes(data_, DataIndex); }
    // A short count, then a new buffer over a copy of that many bytes, positioned at 0.
    ByteData GetByteArray() { return GetByteArray(data_, DataIndex); }

    template <class T>
    void OutPutVariable(T& value) {
        OutPutVariable(data_, DataIndex, value);
    }
    // OutPutDataSize bytes of UTF-8 text with no count before them.
    void OutPutVariable(int OutPutDataSize, std::string& value) {
        OutPutVariable(data_, DataIndex, OutPutDataSize, value);
    }

    // The bytes written so far: a copy of the first DataIndex bytes.
    std::vector<uint8_t> GetTrimByteData() const;

    // ---- On a caller's array and position -------------------------------------------
    // The same encodings and checks; a refused write or read changes neither the
    // bytes nor the position.

    static void InPutByte(std::span<uint8_t> OutPutData, int& OutPutStartIndex, bool value);
    static void InPutByte(std::span<uint8_t> OutPutData, int& OutPutStartIndex, uint8_t value);
    static void InPutByte(std::span<uint8_t> OutPutData, int& OutPutStartIndex, int16_t value);
    static void InPutByte(std::span<uint8_t> OutPutData, int& OutPutStartIndex, uint16_t value);
    static void InPutByte(std::span<uint8_t> OutPutData, int& OutPutStartIndex, int32_t value);
    static void InPutByte(std::span<uint8_t> OutPutData, int& OutPutStartIndex, uint32_t value);
    static void InPutByte(std::span<uint8_t> OutPutData, int& OutPutStartIndex, float value);
    static void InPutByte(std::span<uint8_t> OutPutData, int& OutPutStartIndex, int64_t value);
    static void InPutByte(std::span<uint8_t> OutPutData, int& OutPutStartIndex, double value);
    static void InPutByte(std::span<uint8_t> OutPutData, int& OutPutStartIndex, std::string_view value);
    static void InPutByte(std::span<uint8_t> OutPutData, int& OutPutStartIndex, const char* value) {
        InPutByte(OutPutData, OutPutStartIndex, std::string_view(value));
    }
    static void InPutByte(std::span<uint8_t> OutPutData, int& OutPutStartIndex, const std::string& value) {
        InPutByte(OutPutData, OutPutStartIndex, std::string_view(value));
    }
    static void InPutByte(std::span<uint8_t> OutPutData, int& OutPutStartIndex, const engine::Vector3& value);
    // The raw copy: the bytes themselves, no count before them.
    static void InPutByte(std::span<uint8_t> OutPutData, int& OutPutStartIndex,
                          std::span<const uint8_t> InPutData);
    // The raw copy of the first _lenth bytes of InPutData.
    static void InPutByte(std::span<uint8_t> OutPutData, int& OutPutStartIndex,
                          std::span<const uint8_t> InPutData, int16_t _lenth);
    // The counted byte array (short count, then the bytes). Named apart from the raw
    // copy, which takes the same arguments.
    static void InPutByteArray(std::span<uint8_t> OutPutData, int& OutPutStartIndex,
                               std::span<const uint8_t> InPutData);

    static bool Getbool(std::span<const uint8_t> data, int& index);
    static uint8_t Getbyte(std::span<const uint8_t> data, int& index);
    static int16_t Getshort(std::span<const uint8_t> data, int& index);
    static uint16_t Getushort(std::span<const uint8_t> data, int& index);
    static int32_t Getint(std::span<const uint8_t> data, int& index);
    static uint32_t Getuint(std::span<const uint8_t> data, int& index);
    static int64_t Getlong(std::span<const uint8_t> data, int& index);
    static float Getfloat(std::span<const uint8_t> data, int& index);
    static double Getdouble(std::span<const uint8_t> data, int& index);
    static std::string Getstring(std::span<const uint8_t> data, int& index);
    static engine::Vector3 GetVector3(std::span<const uint8_t> data, int& index);
    static std::vector<uint8_t> GetBytes(std::span<const uint8_t> data, int& index);
    static ByteData GetByteArray(std::span<const uint8_t> data, int& index);

    static void OutPutVariable(std::span<const uint8_t> data, int& index, bool& value) {
        value = Getbool(data, index);
    }
    static void OutPutVariable(std::span<const uint8_t> data, int& index, uint8_t& value) {
        value = Getbyte(data, index);
    }
    static void OutPutVariable(std::span<const uint8_t> data, int& index, int16_t& value) {
        value = Getshort(data, index);
    }
    static void OutPutVariable(std::span<const uint8_t> data, int& index, uint16_t& value) {
        value = Getushort(data, index);
    }
    static void OutPutVariable(std::span<const uint8_t> data, int& index, int32_t& value) {
        value = Getint(data, index);
    }
    static void OutPutVariable(std::span<const uint8_t> data, int& index, uint32_t& value) {
        value = Getuint(data, index);
    }
    static void OutPutVariable(std::span<const uint8_t> data, int& index, int64_t& value) {
        value = Getlong(data, index);
    }
    static void OutPutVariable(std::span<const uint8_t> data, int& index, float& value) {
        value = Getfloat(data, index);
    }
    static void OutPutVariable(std::span<const uint8_t> data, int& index, double& value) {
        value = Getdouble(data, index);
    }
    static void OutPutVariable(std::span<const uint8_t> data, int& index, std::string& value) {
        value = Getstring(data, index);
    }
    static void OutPutVariable(std::span<const uint8_t> data, int& index, engine::Vector3& value) {
        value = GetVector3(data, index);
    }
    static void OutPutVariable(std::span<const uint8_t> data, int& index, std::vector<uint8_t>& value) {
        value = GetBytes(data, index);
    }
    static void OutPutVariable(std::span<const uint8_t> data, int& index, int OutPutDataSize,
                               std::string& value);

    // The first _dataIndex bytes as a new array.
    static std::vector<uint8_t> ArrayCopy(std::span<const uint8_t> _byte, int _dataIndex);
    // A new array of _dataIndex + 4 bytes: the int _dataIndex, then the first _dataIndex bytes.
    static std::vector<uint8_t> ArrayCopyLenthAdd(std::span<const uint8_t> _byte, int _dataIndex);

  private:
    std::vector<uint8_t> owned_;  // empty when aliasing the caller's storage
    std::span<uint8_t> data_;
    bool aliasing_ = false;
};
