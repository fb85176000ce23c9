/*
 * Writes and reads numbers, texts and byte runs in a flat buffer, low byte first, at a position
 * the caller passes by reference. The typed calls go through a few helpers that check the range,
 * touch the bytes and then advance the position, so values must be read back in the order and with
 * the types they were written. A request that does not fit throws RangeError and leaves the
 * position where it was. An object either owns its bytes or looks into a caller's buffer, and
 * copying and moving keep that difference.
 */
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

// The extra bytes form a zeroed gap at the front, and the position starts behind it: a size of 10
// with 4 extra gives 14 bytes and DataIndex 4.
ByteData::ByteData(int _size, int _addLenth) {
    // Compared by subtraction because adding the two ints first could overflow.
    if (_size < 0 || _addLenth < 0 || _size > INT_MAX - _addLenth)
        throw RangeError("ByteData: bad size " + std::to_string(_size) + " + " + std::to_string(_addLenth));
    owned_.assign(static_cast<size_t>(_size) + static_cast<size_t>(_addLenth), 0);
    data_ = owned_;
    DataIndex = _addLenth;
}

// Borrows the caller's memory without copying it, so that memory must outlive this object and its
// copies. The size is limited because positions are ints.
ByteData::ByteData(std::span<uint8_t> _data) : data_(_data), aliasing_(true) {
    if (_data.size() > static_cast<size_t>(INT_MAX))
        throw RangeError("ByteData: a buffer of " + std::to_string(_data.size()) + " bytes is too large");
}

ByteData::ByteData(const ByteData& other)
    : DataIndex(other.DataIndex), owned_(other.owned_), aliasing_(other.aliasing_) {
    // An owning copy must look at its own vector, or it would write into the source and dangle
    // once that is gone. A borrowing copy shares the same outside buffer.
    data_ = aliasing_ ? other.data_ : std::span<uint8_t>(owned_);
}

ByteData::ByteData(ByteData&& other) noexcept
    : DataIndex(other.DataIndex), owned_(std::move(other.owned_)), aliasing_(other.aliasing_) {
    data_ = aliasing_ ? other.data_ : std::span<uint8_t>(owned_);
    // The source is left with an empty view and position 0, so it cannot reach bytes that now
    // belong here.
    other.data_ = {};
    other.DataIndex = 0;
}

ByteData& ByteData::operator=(const ByteData& other) {
    if (this != &other) {
        // The copy is built before anything here changes, so a failed allocation leaves this
        // object as it was.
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
        // Must follow the vector's move, since the view has to cover the storage just taken over.
        data_ = aliasing_ ? other.data_ : std::span<uint8_t>(owned_);
        other.owned_.clear();
        other.data_ = {};
        other.DataIndex = 0;
    }
    return *this;
}

namespace {

// The `count` bytes at `index`, after checking that they lie inside `data`.
template <class Byte>
std::span<Byte> Take(std::span<Byte> data, int index, size_t count, const char* what) {
    // The order matters: a negative index is refused before the cast, and the index is known to be
    // within the size before the subtraction, which therefore cannot wrap. With 8 bytes and index
    // 4, a count of 4 passes and 5 throws; index 8 passes only with a count of 0.
    if (index < 0 || static_cast<size_t>(index) > data.size() ||
        count > data.size() - static_cast<size_t>(index))
        throw ByteData::RangeError(Describe(what, count, index, data.size()));
    return data.subspan(static_cast<size_t>(index), count);
}

template <class T>
void PutLittle(std::span<uint8_t> data, int& index, T value, const char* what) {
    static_assert(std::is_unsigned_v<T>);
    std::span<uint8_t> out = Take(data, index, sizeof(T), what);
    // Shifting instead of copying memory keeps the layout the same on every machine: the 16-bit
    // value 0x0102 is stored as 02 01.
    for (size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
    index += static_cast<int>(sizeof(T));
}

template <class T>
T GetLittle(std::span<const uint8_t> data, int& index, const char* what) {
    static_assert(std::is_unsigned_v<T>);
    std::span<const uint8_t> in = Take(data, index, sizeof(T), what);
    T value = 0;
    // Each byte is widened to T before the shift; as a plain int, the upper bytes of a 64-bit
    // value would be shifted too far.
    for (size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(in[i]) << (8 * i));
    index += static_cast<int>(sizeof(T));
    return value;
}

// Copies `bytes` to `index`, checked as a whole first.
void PutRaw(std::span<uint8_t> data, int& index, std::span<const uint8_t> bytes, const char* what) {
    std::span<uint8_t> out = Take(data, index, bytes.size(), what);
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!bytes.empty()) std::memcpy(out.data(), bytes.data(), bytes.size());
    index += static_cast<int>(bytes.size());
}

// A count of `count_bytes` bytes at `index` followed by that many bytes; the
// position moves past both only once the whole run is known to be there.
std::span<const uint8_t> TakeCounted(std::span<const uint8_t> data, int& index, size_t count_bytes,
                                     const char* what) {
    // Works on a local position, so a bad count or a short run leaves the caller's index in front
    // of the count.
    int at = index;
    // The count is read as signed, so the two bytes FF FF mean -1 and are refused below rather
    // than taken as 65535.
    const int64_t count = count_bytes == 4
                              ? int64_t{static_cast<int32_t>(GetLittle<uint32_t>(data, at, what))}
                              : int64_t{static_cast<int16_t>(GetLittle<uint16_t>(data, at, what))};
    if (count < 0)
        throw ByteData::RangeError("ByteData: a count of " + std::to_string(count) + " at index " +
                                   std::to_string(index) + " is negative (" + what + ")");
    std::span<const uint8_t> bytes = Take(data, at, static_cast<size_t>(count), what);
    // With a four-byte count of 3 at index 10, the run starts at 14 and the new index is 17.
    index = at + static_cast<int>(count);
    return bytes;
}

}  // namespace

// In this family the argument's type picks the overload and with it the width written, so changing
// a variable from short to int also changes the layout the reader must follow.
void ByteData::InPutByte(std::span<uint8_t> out, int& index, bool value) {
    PutLittle<uint8_t>(out, index, value ? 1 : 0, "writing a bool");
}
void ByteData::InPutByte(std::span<uint8_t> out, int& index, uint8_t value) {
    PutLittle<uint8_t>(out, index, value, "writing a byte");
}
void ByteData::InPutByte(std::span<uint8_t> out, int& index, int16_t value) {
    // The cast keeps the bit pattern, so -2 is stored as FE FF and Getshort turns it back into -2.
    PutLittle(out, index, static_cast<uint16_t>(value), "writing a short");
}
void ByteData::InPutByte(std::span<uint8_t> out, int& index, uint16_t value) {
    PutLittle(out, index, value, "writing a ushort");
}
void ByteData::InPutByte(std::span<uint8_t> out, int& index, int32_t value) {
    PutLittle(out, index, static_cast<uint32_t>(value), "writing an int");
}
void ByteData::InPutByte(std::span<uint8_t> out, int& index, uint32_t value) {
    PutLittle(out, index, value, "writing a uint");
}
void ByteData::InPutByte(std::span<uint8_t> out, int& index, float value) {
    // The float's bits are stored, not its rounded value, so it comes back exactly; 1.0f becomes
    // 00 00 80 3F.
    PutLittle(out, index, std::bit_cast<uint32_t>(value), "writing a float");
}
void ByteData::InPutByte(std::span<uint8_t> out, int& index, int64_t value) {
    PutLittle(out, index, static_cast<uint64_t>(value), "writing a long");
}
void ByteData::InPutByte(std::span<uint8_t> out, int& index, double value) {
    PutLittle(out, index, std::bit_cast<uint64_t>(value), "writing a double");
}

// Stores a four-byte length and then the raw bytes without a terminator, the form Getstring reads:
// "abc" takes 7 bytes and an empty text 4.
void ByteData::InPutByte(std::span<uint8_t> out, int& index, std::string_view value) {
    // A longer text would turn negative in the signed count.
    if (value.size() > static_cast<size_t>(INT32_MAX))
        throw RangeError("ByteData: a text of " + std::to_string(value.size()) + " bytes is too long");
    Take(out, index, 4 + value.size(), "writing a text");  // checks the whole write before any byte changes
    InPutByte(out, index, static_cast<int32_t>(value.size()));
    PutRaw(out, index, {reinterpret_cast<const uint8_t*>(value.data()), value.size()}, "writing a text");
}

void ByteData::InPutByteArray(std::span<uint8_t> out, int& index, std::span<const uint8_t> value) {
    if (value.size() > kMaxShortCount)
        throw RangeError("ByteData: a byte array of " + std::to_string(value.size()) +
                         " bytes is longer than its count allows (32767)");
    // Called only for its check: without it, a buffer with room for the count but not the bytes
    // would be left half written.
    Take(out, index, 2 + value.size(), "writing a byte array");
    InPutByte(out, index, static_cast<int16_t>(value.size()));
    PutRaw(out, index, value, "writing a byte array");
}

// Writes no count, so the reader has to know the length by other means, as OutPutVariable expects.
void ByteData::InPutByte(std::span<uint8_t> out, int& index, std::span<const uint8_t> InPutData) {
    PutRaw(out, index, InPutData, "copying bytes");
}

void ByteData::InPutByte(std::span<uint8_t> out, int& index, std::span<const uint8_t> InPutData,
                         int16_t _lenth) {
    // The negative test comes first because the cast would turn -1 into a huge size. A length of 0
    // is accepted and writes nothing.
    if (_lenth < 0 || static_cast<size_t>(_lenth) > InPutData.size())
        throw RangeError("ByteData: cannot copy " + std::to_string(_lenth) + " bytes from an array of " +
                         std::to_string(InPutData.size()));
    PutRaw(out, index, InPutData.first(static_cast<size_t>(_lenth)), "copying bytes");
}

void ByteData::InPutByte(std::span<uint8_t> out, int& index, const engine::Vector3& value) {
    // Three floats of 4 bytes each, checked together so that x is not written when z would not
    // fit.
    Take(out, index, 12, "writing a Vector3");
    InPutByte(out, index, value.x);
    InPutByte(out, index, value.y);
    InPutByte(out, index, value.z);
}

// Any nonzero byte counts as true, though the writer stores only 0 or 1.
bool ByteData::Getbool(std::span<const uint8_t> data, int& index) {
    return GetLittle<uint8_t>(data, index, "reading a bool") != 0;
}
uint8_t ByteData::Getbyte(std::span<const uint8_t> data, int& index) {
    return GetLittle<uint8_t>(data, index, "reading a byte");
}
int16_t ByteData::Getshort(std::span<const uint8_t> data, int& index) {
    return static_cast<int16_t>(GetLittle<uint16_t>(data, index, "reading a short"));
}
uint16_t ByteData::Getushort(std::span<const uint8_t> data, int& index) {
    return GetLittle<uint16_t>(data, index, "reading a ushort");
}
int32_t ByteData::Getint(std::span<const uint8_t> data, int& index) {
    return static_cast<int32_t>(GetLittle<uint32_t>(data, index, "reading an int"));
}
uint32_t ByteData::Getuint(std::span<const uint8_t> data, int& index) {
    return GetLittle<uint32_t>(data, index, "reading a uint");
}
int64_t ByteData::Getlong(std::span<const uint8_t> data, int& index) {
    return static_cast<int64_t>(GetLittle<uint64_t>(data, index, "reading a long"));
}
float ByteData::Getfloat(std::span<const uint8_t> data, int& index) {
    return std::bit_cast<float>(GetLittle<uint32_t>(data, index, "reading a float"));
}
double ByteData::Getdouble(std::span<const uint8_t> data, int& index) {
    return std::bit_cast<double>(GetLittle<uint64_t>(data, index, "reading a double"));
}

engine::Vector3 ByteData::GetVector3(std::span<const uint8_t> data, int& index) {
    // Without this check, a buffer ending after x would throw with the index already moved by 4.
    Take(data, index, 12, "reading a Vector3");
    const float x = Getfloat(data, index);
    const float y = Getfloat(data, index);
    const float z = Getfloat(data, index);
    return {x, y, z};
}

// The length counts bytes, not characters, and the bytes are taken as they are, with no check of
// their encoding.
std::string ByteData::Getstring(std::span<const uint8_t> data, int& index) {
    std::span<const uint8_t> bytes = TakeCounted(data, index, 4, "reading a text");
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> ByteData::GetBytes(std::span<const uint8_t> data, int& index) {
    std::span<const uint8_t> bytes = TakeCounted(data, index, 2, "reading a byte array");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Reads a block written by InPutByteArray into an object with its own storage, so it stays valid
// after the outer buffer is gone. Its DataIndex is 0, ready for reading from the start;
// GetTrimByteData on it gives nothing until that position is moved.
ByteData ByteData::GetByteArray(std::span<const uint8_t> data, int& index) {
    const std::vector<uint8_t> bytes = GetBytes(data, index);
    ByteData block(static_cast<int>(bytes.size()), 0);
    std::copy(bytes.begin(), bytes.end(), block.owned_.begin());
    return block;
}

// The length comes from the caller, not from the buffer. The old text is replaced, and on a failed
// check both it and the index stay unchanged.
void ByteData::OutPutVariable(std::span<const uint8_t> data, int& index, int OutPutDataSize,
                              std::string& value) {
    if (OutPutDataSize < 0)
        throw RangeError("ByteData: cannot read a text of " + std::to_string(OutPutDataSize) + " bytes");
    std::span<const uint8_t> bytes = Take(data, index, static_cast<size_t>(OutPutDataSize), "reading a text");
    index += OutPutDataSize;
    value.assign(bytes.begin(), bytes.end());
}

// The second argument is the number of bytes to take from the front, not a place to start from.
std::vector<uint8_t> ByteData::ArrayCopy(std::span<const uint8_t> _byte, int _dataIndex) {
    if (_dataIndex < 0)
        throw RangeError("ByteData: cannot copy " + std::to_string(_dataIndex) + " bytes of an array");
    std::span<const uint8_t> head =
        Take(_byte, 0, static_cast<size_t>(_dataIndex), "copying the head of an array");
    return std::vector<uint8_t>(head.begin(), head.end());
}

// Puts a four-byte length before the copied bytes, the same layout as a text. The length leaves
// out its own 4 bytes: for 3 bytes the result holds 7 and begins with 03 00 00 00.
std::vector<uint8_t> ByteData::ArrayCopyLenthAdd(std::span<const uint8_t> _byte, int _dataIndex) {
    const std::vector<uint8_t> head = ArrayCopy(_byte, _dataIndex);
    std::vector<uint8_t> out(head.size() + 4);
    int index = 0;
    InPutByte(out, index, static_cast<int32_t>(_dataIndex));
    InPutByte(out, index, std::span<const uint8_t>(head));
    return out;
}

// Returns the bytes in front of DataIndex, including any gap reserved at construction, and drops
// the unused tail. The position must therefore have been advanced past everything written.
std::vector<uint8_t> ByteData::GetTrimByteData() const {
    return ArrayCopy(data_, DataIndex);
}
