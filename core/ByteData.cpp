#include "core/ByteData.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <type_traits>

const std::array<uint8_t, 4> ByteData::NullData = {0, 0, 0, 0};

namespace {

constexpr size_t kMaxShortCount = 32767;  // the byte-array count is read back as a signed short

std::string Describe(const char* what, size_t count, int index, size_t size) {
    return "ByteData: " + std::string(what) + " of " + std::to_string(count) + " bytes at index " +
           std::to_string(index) + " does not fit in the buffer of " + std::to_string(size) + " bytes";
}

}  // namespace

ByteData::ByteData(int _size, int _addLenth) {
    if (_size < 0 || _addLenth < 0 || _size > INT_MAX - _addLenth)
        throw RangeError("ByteData: bad size " + std::to_string(_size) + " + " + std::to_string(_addLenth));
    owned_.assign(static_cast<size_t>(_size) + static_cast<size_t>(_addLenth), 0);
    data_ = owned_;
    DataIndex = _addLenth;
}

ByteData::ByteData(std::span<uint8_t> _data) : data_(_data), aliasing_(true) {
    if (_data.size() > static_cast<size_t>(INT_MAX))
        throw RangeError("ByteData: a buffer of " + std::to_string(_data.size()) + " bytes is too large");
}

ByteData::ByteData(const ByteData& other)
    : DataIndex(other.DataIndex), owned_(other.owned_), aliasing_(other.aliasing_) {
    data_ = aliasing_ ? other.data_ : std::span<uint8_t>(owned_);
}

ByteData::ByteData(ByteData&& other) noexcept
    : DataIndex(other.DataIndex), owned_(std::move(other.owned_)), aliasing_(other.aliasing_) {
    data_ = aliasing_ ? other.data_ : std::span<uint8_t>(owned_);
    other.data_ = {};
    other.DataIndex = 0;
}

ByteData& ByteData::operator=(const ByteData& other) {
    if (this != &other) {
        ByteData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ByteData& ByteData::operator=(ByteData&& other) noexcept {
    if (this != &other) {
        DataIndex = other.DataIndex;
        aliasing_ = other.aliasing_;
        owned_ = std::move(other.owned_);
        data_ = aliasing_ ? other.data_ : std::span<uint8_t>(owned_);
        other.owned_.clear();
        other.data_ = {};
        other.DataIndex = 0;
    }
    return *this;
}

std::span<uint8_t> ByteData::Take(size_t count, const char* what) const {
    if (DataIndex < 0 || static_cast<size_t>(DataIndex) > data_.size() ||
        count > data_.size() - static_cast<size_t>(DataIndex))
        throw RangeError(Describe(what, count, DataIndex, data_.size()));
    return data_.subspan(static_cast<size_t>(DataIndex), count);
}

template <class T>
void ByteData::PutLittle(T value, const char* what) {
    static_assert(std::is_unsigned_v<T>);
    std::span<uint8_t> out = Take(sizeof(T), what);
    for (size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
    DataIndex += static_cast<int>(sizeof(T));
}

template <class T>
T ByteData::GetLittle(const char* what) {
    static_assert(std::is_unsigned_v<T>);
    std::span<uint8_t> in = Take(sizeof(T), what);
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(in[i]) << (8 * i));
    DataIndex += static_cast<int>(sizeof(T));
    return value;
}

void ByteData::InPutByte(bool value) {
    PutLittle<uint8_t>(value ? 1 : 0, "writing a bool");
}
void ByteData::InPutByte(uint8_t value) {
    PutLittle<uint8_t>(value, "writing a byte");
}
void ByteData::InPutByte(int16_t value) {
    PutLittle(static_cast<uint16_t>(value), "writing a short");
}
void ByteData::InPutByte(uint16_t value) {
    PutLittle(value, "writing a ushort");
}
void ByteData::InPutByte(int32_t value) {
    PutLittle(static_cast<uint32_t>(value), "writing an int");
}
void ByteData::InPutByte(uint32_t value) {
    PutLittle(value, "writing a uint");
}
void ByteData::InPutByte(float value) {
    PutLittle(std::bit_cast<uint32_t>(value), "writing a float");
}
void ByteData::InPutByte(int64_t value) {
    PutLittle(static_cast<uint64_t>(value), "writing a long");
}
void ByteData::InPutByte(double value) {
    PutLittle(std::bit_cast<uint64_t>(value), "writing a double");
}

void ByteData::InPutByte(std::string_view value) {
    if (value.size() > static_cast<size_t>(INT32_MAX))
        throw RangeError("ByteData: a text of " + std::to_string(value.size()) + " bytes is too long");
    Take(4 + value.size(), "writing a text");  // checks the whole write before any byte changes
    InPutByte(static_cast<int32_t>(value.size()));
    if (!value.empty()) std::memcpy(data_.data() + DataIndex, value.data(), value.size());
    DataIndex += static_cast<int>(value.size());
}

void ByteData::InPutByte(std::span<const uint8_t> value) {
    if (value.size() > kMaxShortCount)
        throw RangeError("ByteData: a byte array of " + std::to_string(value.size()) +
                         " bytes is longer than its count allows (32767)");
    Take(2 + value.size(), "writing a byte array");
    InPutByte(static_cast<int16_t>(value.size()));
    if (!value.empty()) std::memcpy(data_.data() + DataIndex, value.data(), value.size());
    DataIndex += static_cast<int>(value.size());
}

void ByteData::InPutByte(const engine::Vector3& value) {
    Take(12, "writing a Vector3");
    InPutByte(value.x);
    InPutByte(value.y);
    InPutByte(value.z);
}

bool ByteData::Getbool() {
    return GetLittle<uint8_t>("reading a bool") != 0;
}
uint8_t ByteData::Getbyte() {
    return GetLittle<uint8_t>("reading a byte");
}
int16_t ByteData::Getshort() {
    return static_cast<int16_t>(GetLittle<uint16_t>("reading a short"));
}
uint16_t ByteData::Getushort() {
    return GetLittle<uint16_t>("reading a ushort");
}
int32_t ByteData::Getint() {
    return static_cast<int32_t>(GetLittle<uint32_t>("reading an int"));
}
uint32_t ByteData::Getuint() {
    return GetLittle<uint32_t>("reading a uint");
}
int64_t ByteData::Getlong() {
    return static_cast<int64_t>(GetLittle<uint64_t>("reading a long"));
}
float ByteData::Getfloat() {
    return std::bit_cast<float>(GetLittle<uint32_t>("reading a float"));
}
double ByteData::Getdouble() {
    return std::bit_cast<double>(GetLittle<uint64_t>("reading a double"));
}

engine::Vector3 ByteData::GetVector3() {
    Take(12, "reading a Vector3");
    const float x = Getfloat();
    const float y = Getfloat();
    const float z = Getfloat();
    return {x, y, z};
}

std::string ByteData::Getstring() {
    const int start = DataIndex;
    const int32_t count = Getint();
    DataIndex = start;  // nothing moves until the whole text is known to be there
    if (count < 0)
        throw RangeError("ByteData: a text count of " + std::to_string(count) + " at index " +
                         std::to_string(start) + " is negative");
    std::span<uint8_t> bytes = Take(4 + static_cast<size_t>(count), "reading a text").subspan(4);
    DataIndex += 4 + count;
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> ByteData::GetBytes() {
    const int start = DataIndex;
    const int16_t count = Getshort();
    DataIndex = start;
    if (count < 0)
        throw RangeError("ByteData: a byte-array count of " + std::to_string(count) + " at index " +
                         std::to_string(start) + " is negative");
    std::span<uint8_t> bytes = Take(2 + static_cast<size_t>(count), "reading a byte array").subspan(2);
    DataIndex += 2 + count;
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

ByteData ByteData::GetByteArray() {
    const std::vector<uint8_t> bytes = GetBytes();
    ByteData block(static_cast<int>(bytes.size()), 0);
    std::copy(bytes.begin(), bytes.end(), block.owned_.begin());
    return block;
}

void ByteData::OutPutVariable(int OutPutDataSize, std::string& value) {
    if (OutPutDataSize < 0)
        throw RangeError("ByteData: cannot read a text of " + std::to_string(OutPutDataSize) + " bytes");
    std::span<uint8_t> bytes = Take(static_cast<size_t>(OutPutDataSize), "reading a text");
    DataIndex += OutPutDataSize;
    value.assign(bytes.begin(), bytes.end());
}

std::vector<uint8_t> ByteData::GetTrimByteData() const {
    if (DataIndex < 0 || static_cast<size_t>(DataIndex) > data_.size())
        throw RangeError("ByteData: index " + std::to_string(DataIndex) + " lies outside the buffer of " +
                         std::to_string(data_.size()) + " bytes");
    return std::vector<uint8_t>(data_.begin(), data_.begin() + DataIndex);
}
