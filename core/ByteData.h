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

    void InPutByte(bool value);
    void InPutByte(uint8_t value);
    void InPutByte(int16_t value);
    void InPutByte(uint16_t value);
    void InPutByte(int32_t value);
    void InPutByte(uint32_t value);
    void InPutByte(float value);
    void InPutByte(int64_t value);
    void InPutByte(double value);
    void InPutByte(std::string_view value);
    // Keeps a string literal from converting to bool.
    void InPutByte(const char* value) { InPutByte(std::string_view(value)); }
    void InPutByte(const std::string& value) { InPutByte(std::string_view(value)); }
    // Count then bytes; the count is a signed short, so at most 32767 bytes.
    void InPutByte(std::span<const uint8_t> value);
    void InPutByte(const std::vector<uint8_t>& value) { InPutByte(std::span<const uint8_t>(value)); }
    void InPutByte(const engine::Vector3& value);

    bool Getbool();
    uint8_t Getbyte();
    int16_t Getshort();
    uint16_t Getushort();
    int32_t Getint();
    uint32_t Getuint();
    int64_t Getlong();
    float Getfloat();
    double Getdouble();
    std::string Getstring();
    engine::Vector3 GetVector3();
    // A short count, then that many bytes.
    std::vector<uint8_t> GetBytes();
    // A short count, then a new buffer over a copy of that many bytes, positioned at 0.
    ByteData GetByteArray();

    void OutPutVariable(bool& value) { value = Getbool(); }
    void OutPutVariable(uint8_t& value) { value = Getbyte(); }
    void OutPutVariable(int16_t& value) { value = Getshort(); }
    void OutPutVariable(uint16_t& value) { value = Getushort(); }
    void OutPutVariable(int32_t& value) { value = Getint(); }
    void OutPutVariable(uint32_t& value) { value = Getuint(); }
    void OutPutVariable(int64_t& value) { value = Getlong(); }
    void OutPutVariable(float& value) { value = Getfloat(); }
    void OutPutVariable(double& value) { value = Getdouble(); }
    void OutPutVariable(std::string& value) { value = Getstring(); }
    void OutPutVariable(engine::Vector3& value) { value = GetVector3(); }
    void OutPutVariable(std::vector<uint8_t>& value) { value = GetBytes(); }
    // OutPutDataSize bytes of UTF-8 text with no count before them.
    void OutPutVariable(int OutPutDataSize, std::string& value);

    // The bytes written so far: a copy of the first DataIndex bytes.
    std::vector<uint8_t> GetTrimByteData() const;

  private:
    // The span of `count` bytes at DataIndex, after checking it lies inside the buffer.
    std::span<uint8_t> Take(size_t count, const char* what) const;
    template <class T>
    void PutLittle(T value, const char* what);
    template <class T>
    T GetLittle(const char* what);

    std::vector<uint8_t> owned_;  // empty when aliasing the caller's storage
    std::span<uint8_t> data_;
    bool aliasing_ = false;
};
