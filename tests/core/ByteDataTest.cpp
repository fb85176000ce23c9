/*
 * Pins the byte layout that ByteData writes and reads: little-endian values one after another
 * without type tags, text behind a 4-byte count and byte arrays behind a 2-byte one. A buffer
 * keeps its place in DataIndex, while the static forms take the caller's array and position; both
 * must give the same bytes. PutOneOfEach and ExpectOneOfEach hold one shared sequence of values,
 * so writers and readers of either form can be checked against each other. Other tests cover
 * bounds: a refused call throws RangeError and leaves bytes and position as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "core/ByteData.h"

namespace {

using Bytes = std::vector<uint8_t>;

// GetTrimByteData returns the bytes before the position, so the result holds what `write` put in
// and none of the 1024-byte buffer's unused tail.
Bytes Written(const std::function<void(ByteData&)>& write) {
    ByteData buffer(1024, 0);
    write(buffer);
    return buffer.GetTrimByteData();
}

// One value of every type, through `put` (a buffer's writers or the static ones).
template <class Put>
void PutOneOfEach(Put put) {
    // The order is a contract with ExpectOneOfEach and EveryTypeReadsBackInOrder: the record holds
    // no type tags, so a value moved here must move there too. The record is 67 bytes long: 34 for
    // the bool and the numbers, 12 for the text, 12 for the vector, 5 and 4 for the arrays.
    put(true);
    put(uint8_t{250});
    put(int16_t{-12345});
    put(uint16_t{65535});
    put(std::numeric_limits<int32_t>::min());
    put(std::numeric_limits<uint32_t>::max());
    put(-0.125f);
    put(std::numeric_limits<int64_t>::min());
    put(-1e300);
    // Five ASCII characters and one three-byte UTF-8 character: the count must be 8 bytes, not 6
    // characters.
    put(std::string("name \xec\xa2\x80"));
    put(engine::Vector3(1.5f, -2, 3));
    put(Bytes{1, 2, 3});
    // Together the two arrays take (2 + 3) + (2 + 2) = 9 bytes, the tail that
    // ReadersDecodeInOrderFromThePosition steps back over.
    put(Bytes{4, 5});
}

// Reads back what PutOneOfEach wrote, through `read(variable)`.
template <class Read>
void ExpectOneOfEach(Read read) {
    bool b = false;
    uint8_t y = 0;
    int16_t s = 0;
    uint16_t us = 0;
    int32_t i = 0;
    uint32_t u = 0;
    float f = 0;
    int64_t l = 0;
    double d = 0;
    std::string text;
    engine::Vector3 vec;
    Bytes first, second;
    // Each variable's type picks the reader, so the declarations above must match the types
    // written, not just the values.
    read(b);
    read(y);
    read(s);
    read(us);
    read(i);
    read(u);
    read(f);
    read(l);
    read(d);
    read(text);
    read(vec);
    read(first);
    read(second);
    EXPECT_TRUE(b);
    EXPECT_EQ(y, 250);
    EXPECT_EQ(s, -12345);
    EXPECT_EQ(us, 65535);
    EXPECT_EQ(i, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(u, std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(f, -0.125f);
    EXPECT_EQ(l, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(d, -1e300);
    EXPECT_EQ(text, "name \xec\xa2\x80");
    EXPECT_EQ(vec.x, 1.5f);
    EXPECT_EQ(vec.y, -2.0f);
    EXPECT_EQ(vec.z, 3.0f);
    EXPECT_EQ(first, (Bytes{1, 2, 3}));
    EXPECT_EQ(second, (Bytes{4, 5}));
}

Bytes OneOfEach() {
    ByteData out(1024, 0);
    // `const auto&` keeps the exact type, so a uint8_t goes to the one-byte writer and is not
    // widened to int.
    PutOneOfEach([&](const auto& value) { out.InPutByte(value); });
    return out.GetTrimByteData();
}

}  // namespace

// Expected bytes are written out by hand, so a change that alters writer and reader alike still
// fails here. For example 100.0f is 0x42C80000 and comes out as 00 00 C8 42.
TEST(ByteData, WritesTheRecordsLittleEndianLayout) {
    struct Case {
        const char* what;
        std::function<void(ByteData&)> write;
        Bytes bytes;
    };
    const Case cases[] = {
        {"int 1", [](ByteData& b) { b.InPutByte(1); }, {0x01, 0x00, 0x00, 0x00}},
        {"text abc", [](ByteData& b) { b.InPutByte("abc"); }, {0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63}},
        {"empty text", [](ByteData& b) { b.InPutByte(std::string()); }, {0x00, 0x00, 0x00, 0x00}},
        {"true then byte 7",
         [](ByteData& b) {
             b.InPutByte(true);
             b.InPutByte(uint8_t{7});
         },
         {0x01, 0x07}},
        {"float 100", [](ByteData& b) { b.InPutByte(100.0f); }, {0x00, 0x00, 0xC8, 0x42}},
        {"long 1", [](ByteData& b) { b.InPutByte(int64_t{1}); }, {0x01, 0, 0, 0, 0, 0, 0, 0}},
        {"int -2", [](ByteData& b) { b.InPutByte(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"short 0x1234", [](ByteData& b) { b.InPutByte(int16_t{0x1234}); }, {0x34, 0x12}},
        {"uint", [](ByteData& b) { b.InPutByte(uint32_t{0xA1B2C3D4}); }, {0xD4, 0xC3, 0xB2, 0xA1}},
        {"double 1", [](ByteData& b) { b.InPutByte(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"utf-8 text", [](ByteData& b) { b.InPutByte("\xec\xa2\x80"); }, {0x03, 0, 0, 0, 0xEC, 0xA2, 0x80}},
        {"byte array",
         [](ByteData& b) {
             // The count is a 16-bit one here, against 32 bits for text: two bytes give 02 00
             // before 09 08.
             b.InPutByte(Bytes{9, 8});
         },
         {0x02, 0x00, 0x09, 0x08}},
        {"vector3",
         [](ByteData& b) { b.InPutByte(engine::Vector3(1, 0, -2)); },
         {0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Written(c.write), c.bytes);
    }
}

TEST(ByteData, EveryTypeReadsBackInOrder) {
    const Bytes record = OneOfEach();
    Bytes storage = record;
    ByteData in(storage);
    EXPECT_TRUE(in.Getbool());
    EXPECT_EQ(in.Getbyte(), 250);
    EXPECT_EQ(in.Getshort(), -12345);
    EXPECT_EQ(in.Getushort(), 65535);
    EXPECT_EQ(in.Getint(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(in.Getuint(), std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(in.Getfloat(), -0.125f);
    EXPECT_EQ(in.Getlong(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(in.Getdouble(), -1e300);
    EXPECT_EQ(in.Getstring(), "name \xec\xa2\x80");
    const engine::Vector3 v = in.GetVector3();
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.z, 3.0f);
    EXPECT_EQ(in.GetBytes(), (Bytes{1, 2, 3}));
    // GetByteArray hands back a block with its own position at 0, while `in` moves past the count
    // and the contents, so reading the block does not move `in`.
    ByteData block = in.GetByteArray();
    EXPECT_EQ(block.DataIndex, 0);
    EXPECT_EQ(block.Getbyte(), 4);
    EXPECT_EQ(block.Getbyte(), 5);
    EXPECT_EQ(in.DataIndex, static_cast<int>(record.size()));

    // The same record through the OutPutVariable forms.
    ByteData again(storage);
    ExpectOneOfEach([&](auto& value) { again.OutPutVariable(value); });
    EXPECT_EQ(again.DataIndex, static_cast<int>(record.size()));
}

TEST(ByteData, SpecialFloatsKeepTheirBits) {
    ByteData out(64, 0);
    out.InPutByte(std::numeric_limits<float>::quiet_NaN());
    out.InPutByte(-0.0f);
    out.InPutByte(std::numeric_limits<double>::infinity());
    ByteData in(out.data());
    // NaN equals nothing, itself included, and -0.0f equals 0.0f, so these two need isnan and
    // signbit where EXPECT_EQ would mislead.
    EXPECT_TRUE(std::isnan(in.Getfloat()));
    EXPECT_TRUE(std::signbit(in.Getfloat()));
    EXPECT_EQ(in.Getdouble(), std::numeric_limits<double>::infinity());
}

TEST(ByteData, AnyNonZeroByteReadsAsTrue) {
    Bytes storage = {0, 1, 2, 0xFF};
    ByteData in(storage);
    EXPECT_FALSE(in.Getbool());
    EXPECT_TRUE(in.Getbool());
    EXPECT_TRUE(in.Getbool());
    EXPECT_TRUE(in.Getbool());
}

TEST(ByteData, ReservedLeadingBytesAreSkippedAndTrimmedIn) {
    // The second argument adds to the first: 8 usable bytes behind 4 reserved ones make 12, with
    // writing starting at 4.
    ByteData out(8, 4);
    EXPECT_EQ(out.data().size(), 12u);
    EXPECT_EQ(out.DataIndex, 4);
    out.InPutByte(uint8_t{0xAA});
    EXPECT_EQ(out.GetTrimByteData(), (Bytes{0, 0, 0, 0, 0xAA}));
}

TEST(ByteData, ABufferOverTheCallersArrayReadsFromItsStartAndWritesThrough) {
    Bytes storage = {0x05, 0x00, 0x00, 0x00, 0xEE, 0xEE};
    ByteData buffer(storage);
    EXPECT_EQ(buffer.DataIndex, 0);
    EXPECT_EQ(buffer.Getint(), 5);
    // Getint left the position at 4, so the short lands on the two 0xEE bytes, low byte first.
    buffer.InPutByte(int16_t{0x0102});
    EXPECT_EQ(storage, (Bytes{0x05, 0x00, 0x00, 0x00, 0x02, 0x01}));

    // A copy works on the same storage; a copy of an owning buffer has its own bytes.
    ByteData alias = buffer;
    // At index 0 the write hits the caller's first byte, which shows that the copy refers to
    // `storage` and holds no bytes of its own.
    alias.DataIndex = 0;
    alias.InPutByte(uint8_t{0x77});
    EXPECT_EQ(storage[0], 0x77);

    // Made from sizes, this buffer owns its bytes; the write through the copy must leave the
    // owner's first byte at 0.
    ByteData owner(2, 0);
    ByteData copy = owner;
    copy.InPutByte(uint8_t{1});
    EXPECT_EQ(owner.data()[0], 0);
    ByteData moved = std::move(copy);
    EXPECT_EQ(moved.data()[0], 1);
}

TEST(ByteData, OutOfBoundsWritesAndReadsFailAndChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(ByteData&)> op;
    };
    // Each operation needs more than the 5 bytes available or starts outside them. Text "ab" needs
    // 4 + 2 = 6 and the array 2 + 4 = 6, so their counts would fit while the contents would not;
    // unchanged storage shows that the whole size is checked before the count is written. Index 6
    // lies beyond the end position 5, so even trimming fails.
    const Case cases[] = {
        {"int at index 2",
         [](ByteData& b) {
             b.DataIndex = 2;
             b.InPutByte(1);
         }},
        {"long", [](ByteData& b) { b.InPutByte(int64_t{1}); }},
        {"text longer than the room", [](ByteData& b) { b.InPutByte("ab"); }},
        {"byte array longer than the room",
         [](ByteData& b) {
             b.InPutByte(Bytes{1, 2, 3, 4});
         }},
        {"vector3", [](ByteData& b) { b.InPutByte(engine::Vector3()); }},
        {"read int at index 2",
         [](ByteData& b) {
             b.DataIndex = 2;
             (void)b.Getint();
         }},
        {"read double", [](ByteData& b) { (void)b.Getdouble(); }},
        {"read vector3", [](ByteData& b) { (void)b.GetVector3(); }},
        {"read text", [](ByteData& b) { (void)b.Getstring(); }},
        {"read raw text",
         [](ByteData& b) {
             std::string s;
             b.OutPutVariable(6, s);
         }},
        {"negative raw text",
         [](ByteData& b) {
             std::string s;
             b.OutPutVariable(-1, s);
         }},
        {"negative index",
         [](ByteData& b) {
             b.DataIndex = -1;
             b.InPutByte(uint8_t{1});
         }},
        {"index past the end",
         [](ByteData& b) {
             b.DataIndex = 6;
             (void)b.Getbyte();
         }},
        {"trim past the end",
         [](ByteData& b) {
             b.DataIndex = 6;
             (void)b.GetTrimByteData();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 0xAB fill makes a stray write visible, zeros included, and as a text count it reads
        // as a negative number.
        Bytes storage(5, 0xAB);
        ByteData buffer(storage);
        EXPECT_THROW(c.op(buffer), ByteData::RangeError);
        EXPECT_EQ(storage, Bytes(5, 0xAB));
    }
    // A failed read leaves the position where it was, so the caller can test and stop.
    Bytes storage = {0x01, 0x02};
    ByteData buffer(storage);
    buffer.DataIndex = 1;
    EXPECT_THROW((void)buffer.Getshort(), ByteData::RangeError);
    EXPECT_EQ(buffer.DataIndex, 1);
}

TEST(ByteData, CountsThatPointPastTheBufferOrBelowZeroFail) {
    struct Case {
        const char* what;
        Bytes storage;
        std::function<void(ByteData&)> read;
    };
    // The count itself can be read in these cases; it is its value that fails. FF FF FF FF is -1,
    // and FF FF FF 7F is the largest int, which would overflow if it were added to the position 4
    // in 32 bits.
    const Case cases[] = {
        {"text count beyond", {0x05, 0, 0, 0, 'a', 'b'}, [](ByteData& b) { (void)b.Getstring(); }},
        {"negative text count", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}, [](ByteData& b) { (void)b.Getstring(); }},
        {"huge text count", {0xFF, 0xFF, 0xFF, 0x7F}, [](ByteData& b) { (void)b.Getstring(); }},
        {"array count beyond", {0x03, 0x00, 1, 2}, [](ByteData& b) { (void)b.GetBytes(); }},
        {"negative array count", {0xFF, 0xFF, 1}, [](ByteData& b) { (void)b.GetByteArray(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes storage = c.storage;
        ByteData buffer(storage);
        EXPECT_THROW(c.read(buffer), ByteData::RangeError);
        // The position stays before the count, not after it, so a failed read leaves nothing half
        // consumed.
        EXPECT_EQ(buffer.DataIndex, 0);
    }
}

TEST(ByteData, ByteArraysLongerThanTheirShortCountAreRefused) {
    // The room is ample for both sizes (32768 + 2 is below 40000), so the refusal comes from the
    // count: 32767 is the largest value a signed 16-bit one holds.
    ByteData out(40000, 0);
    EXPECT_NO_THROW(out.InPutByte(Bytes(32767, 1)));
    ByteData other(40000, 0);
    EXPECT_THROW(other.InPutByte(Bytes(32768, 1)), ByteData::RangeError);
    EXPECT_EQ(other.DataIndex, 0);
}

TEST(ByteData, BadSizesAreRefused) {
    EXPECT_THROW(ByteData(-1, 0), ByteData::RangeError);
    EXPECT_THROW(ByteData(0, -1), ByteData::RangeError);
    EXPECT_THROW(ByteData(std::numeric_limits<int>::max(), 1), ByteData::RangeError);
    // Zero size is allowed: trimming gives an empty array, and even a one-byte write has no room.
    ByteData empty(0, 0);
    EXPECT_TRUE(empty.GetTrimByteData().empty());
    EXPECT_THROW(empty.InPutByte(false), ByteData::RangeError);
}

// ---- The forms over a caller's array and position ---------------------------------------

TEST(ByteDataStatic, WritersEncodeLikeTheBufferAndAdvanceThePosition) {
    const Bytes expected = OneOfEach();
    Bytes out(expected.size() + 3, 0);
    int index = 0;
    PutOneOfEach([&](const auto& value) {
        // The static InPutByte copies a byte array raw, whereas the buffer's InPutByte counts it,
        // so arrays take InPutByteArray to match OneOfEach. decay strips the const and the
        // reference, without which the type would never equal Bytes.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Bytes>)
            ByteData::InPutByteArray(out, index, value);  // the counted form
        else
            ByteData::InPutByte(out, index, value);
    });
    // A fatal check, because the iterators below are built from index and a wrong one could leave
    // the array.
    ASSERT_EQ(index, static_cast<int>(expected.size()));
    EXPECT_EQ(Bytes(out.begin(), out.begin() + index), expected);
    EXPECT_EQ(Bytes(out.begin() + index, out.end()), Bytes(3, 0)) << "nothing past the position";
}

TEST(ByteDataStatic, ReadersDecodeInOrderFromThePosition) {
    Bytes data = {0xEE};  // skipped by starting at 1
    const Bytes record = OneOfEach();
    data.insert(data.end(), record.begin(), record.end());
    int index = 1;
    ExpectOneOfEach([&](auto& value) { ByteData::OutPutVariable(data, index, value); });
    EXPECT_EQ(index, static_cast<int>(data.size()));

    // The record ends with 9 bytes of arrays: 1 + 67 - 9 = 59 is where the first count stands.
    // Reading that block moves index to 64, the second count, which GetBytes then reads.
    index = 1 + static_cast<int>(record.size()) - 9;  // at the count of {1, 2, 3}
    ByteData block = ByteData::GetByteArray(data, index);
    EXPECT_EQ(block.DataIndex, 0);
    // Trimming goes by the block's position, still 0, and so gives nothing although the block has
    // three bytes.
    EXPECT_EQ(block.GetTrimByteData(), Bytes{});
    EXPECT_EQ(block.data().size(), 3u);
    EXPECT_EQ(block.Getbyte(), 1);
    EXPECT_EQ(ByteData::GetBytes(data, index), (Bytes{4, 5}));

    const Bytes raw = {'x', 'y', 'z'};
    index = 0;
    std::string text;
    ByteData::OutPutVariable(raw, index, 3, text);
    EXPECT_EQ(text, "xyz");
    EXPECT_EQ(index, 3);
}

TEST(ByteDataStatic, RawCopiesCarryNoCount) {
    Bytes out(6, 0);
    int index = 1;
    ByteData::InPutByte(out, index, Bytes{1, 2, 3});
    EXPECT_EQ(index, 4);
    // The extra argument limits the copy to the first two bytes; the 9 is left out and the
    // position goes from 4 to 6.
    ByteData::InPutByte(out, index, Bytes{7, 8, 9}, int16_t{2});
    EXPECT_EQ(index, 6);
    EXPECT_EQ(out, (Bytes{0, 1, 2, 3, 7, 8}));
    // A zero-length copy is accepted even at position 6, the end of the array.
    ByteData::InPutByte(out, index, Bytes{}, int16_t{0});
    EXPECT_EQ(index, 6);
}

TEST(ByteDataStatic, ArrayCopiesTakeTheHeadWithOrWithoutItsLength) {
    const Bytes bytes = {5, 6, 7, 8};
    EXPECT_EQ(ByteData::ArrayCopy(bytes, 3), (Bytes{5, 6, 7}));
    EXPECT_EQ(ByteData::ArrayCopy(bytes, 0), Bytes{});
    // The length goes in front as four little-endian bytes, as with text, and counts the copied
    // bytes, not the source's four.
    EXPECT_EQ(ByteData::ArrayCopyLenthAdd(bytes, 2), (Bytes{2, 0, 0, 0, 5, 6}));
    EXPECT_EQ(ByteData::ArrayCopyLenthAdd(bytes, 0), (Bytes{0, 0, 0, 0}));
}

TEST(ByteDataStatic, OutOfBoundsFailAndChangeNeitherBytesNorPosition) {
    struct Case {
        const char* what;
        int start;
        std::function<void(Bytes&, int&)> op;
    };
    const Case cases[] = {
        {"int at 2", 2, [](Bytes& b, int& i) { ByteData::InPutByte(b, i, 1); }},
        {"long", 0, [](Bytes& b, int& i) { ByteData::InPutByte(b, i, int64_t{1}); }},
        {"text", 0, [](Bytes& b, int& i) { ByteData::InPutByte(b, i, "ab"); }},
        {"counted array", 0,
         [](Bytes& b, int& i) {
             ByteData::InPutByteArray(b, i, Bytes{1, 2, 3, 4});
         }},
        {"counted array over its count", 0,
         [](Bytes& b, int& i) { ByteData::InPutByteArray(b, i, Bytes(32768, 1)); }},
        {"vector3", 0, [](Bytes& b, int& i) { ByteData::InPutByte(b, i, engine::Vector3()); }},
        {"raw copy past the end", 3,
         [](Bytes& b, int& i) {
             ByteData::InPutByte(b, i, Bytes{1, 2, 3});
         }},
        {"raw copy longer than its source", 0,
         [](Bytes& b, int& i) {
             // The array has room for three bytes, but the source has only two.
             ByteData::InPutByte(b, i, Bytes{1, 2}, int16_t{3});
         }},
        {"raw copy of a negative length", 0,
         [](Bytes& b, int& i) {
             ByteData::InPutByte(b, i, Bytes{1, 2}, int16_t{-1});
         }},
        {"negative position", -1, [](Bytes& b, int& i) { ByteData::InPutByte(b, i, uint8_t{1}); }},
        {"read int at 2", 2, [](Bytes& b, int& i) { (void)ByteData::Getint(b, i); }},
        {"read double", 0, [](Bytes& b, int& i) { (void)ByteData::Getdouble(b, i); }},
        {"read past the end", 6, [](Bytes& b, int& i) { (void)ByteData::Getbyte(b, i); }},
        {"read vector3", 0, [](Bytes& b, int& i) { (void)ByteData::GetVector3(b, i); }},
        {"read text with a count past the end", 0, [](Bytes& b, int& i) { (void)ByteData::Getstring(b, i); }},
        {"read raw text", 0,
         [](Bytes& b, int& i) {
             std::string s;
             ByteData::OutPutVariable(b, i, 6, s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes storage(5, 0xAB);
        // The position is passed by reference, so the check after the call would catch an advance
        // made before the throw.
        int index = c.start;
        EXPECT_THROW(c.op(storage, index), ByteData::RangeError);
        EXPECT_EQ(storage, Bytes(5, 0xAB));
        EXPECT_EQ(index, c.start);
    }
    const Bytes bytes = {1, 2};
    // These forms have no position; the length must lie between 0 and the size of the source.
    EXPECT_THROW((void)ByteData::ArrayCopy(bytes, 3), ByteData::RangeError);
    EXPECT_THROW((void)ByteData::ArrayCopy(bytes, -1), ByteData::RangeError);
    EXPECT_THROW((void)ByteData::ArrayCopyLenthAdd(bytes, 3), ByteData::RangeError);
}
