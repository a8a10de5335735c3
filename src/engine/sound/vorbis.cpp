/*
 * Checks Ogg Vorbis files and decodes them through stb_vorbis. The check walks the file page by
 * page, comparing checksums without decoding any sound, and takes the format from the first page
 * and the length from the last. The decoder works on the caller's bytes and counts in samples,
 * where the library counts in frames.
 */
#include "engine/sound/vorbis.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <array>
#include <numeric>

namespace vallundo {
namespace {

// Byte offsets in an Ogg page (RFC 3533).
constexpr std::size_t PAGE_FLAGS = 5;
constexpr std::size_t PAGE_END_FRAME = 6;
constexpr std::size_t PAGE_CHECKSUM = 22;
constexpr std::size_t PAGE_SEGMENT_COUNT = 26;
constexpr std::size_t PAGE_SEGMENTS = 27;
constexpr std::uint8_t LAST_PAGE_FLAG = 4;

// Byte offsets in the first page, which holds Vorbis's identification header alone.
constexpr std::size_t HEADER_SIGNATURE = 28;
constexpr std::size_t HEADER_CHANNELS = 39;
constexpr std::size_t HEADER_RATE = 40;
constexpr std::size_t FIRST_PAGE_SIZE = 58;

constexpr std::array<std::uint32_t, 256> CHECKSUM_TABLE = [] {
    constexpr std::uint32_t POLYNOMIAL = 0x04c11db7;
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
        std::uint32_t remainder = byte << 24;
        for (int bit = 0; bit < 8; ++bit) {
            // When the top bit is shifted out, the polynomial is subtracted, which is an XOR here.
            // Byte 1 reaches the top bit after seven steps, so the eighth leaves the polynomial
            // itself as its entry.
            remainder = (remainder << 1) ^ ((remainder >> 31) * POLYNOMIAL);
        }
        table[byte] = remainder;
    }
    return table;
}();

std::uint32_t ReadWord(ByteView bytes, std::size_t at) {
    // Lowest byte first: 44 AC 00 00 in hexadecimal reads as 44100. The last byte is made unsigned
    // before the shift, as it would not fit a signed int from 0x80 up.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint32_t ExtendChecksum(std::uint32_t sum, ByteView bytes) {
    for (const std::uint8_t byte : bytes) {
        sum = (sum << 8) ^ CHECKSUM_TABLE[(sum >> 24) ^ byte];
    }
    return sum;
}

// The checksum is defined over the page with its own field set to zero, so four zero bytes stand
// in for it and the page need not be copied.
bool MatchesChecksum(ByteView page) {
    constexpr std::array<std::uint8_t, 4> BLANK_CHECKSUM{};
    std::uint32_t sum = ExtendChecksum(0, page.first(PAGE_CHECKSUM));
    sum = ExtendChecksum(sum, BLANK_CHECKSUM);
    sum = ExtendChecksum(sum, page.subspan(PAGE_SEGMENT_COUNT));
    return sum == ReadWord(page, PAGE_CHECKSUM);
}

/// The page at the start of `bytes`; empty when it is cut short or damaged.
ByteView FirstPage(ByteView bytes) {
    // The first test must come first: only then is the segment count at byte 26 there to be read.
    if (bytes.size() < PAGE_SEGMENTS || bytes.size() < PAGE_SEGMENTS + bytes[PAGE_SEGMENT_COUNT]) {
        return {};
    }
    const ByteView segments = bytes.subspan(PAGE_SEGMENTS, bytes[PAGE_SEGMENT_COUNT]);
    // Header, segment table and the sum of the segment lengths: a first page with one segment of
    // 30 bytes takes 27 + 1 + 30 = 58.
    const std::size_t size = std::accumulate(segments.begin(), segments.end(), PAGE_SEGMENTS + segments.size());
    if (size > bytes.size() || !MatchesChecksum(bytes.first(size))) {
        return {};
    }
    return bytes.first(size);
}

}  // namespace

Result<SoundFormat> InspectVorbis(ByteView file) {
    if (file.size() < FIRST_PAGE_SIZE || !AsText(file.subspan(HEADER_SIGNATURE)).starts_with("\1vorbis")) {
        return Fail("not an Ogg Vorbis file");
    }

    // The decoder trusts its input, so every page is checked first.
    ByteView rest = file;
    ByteView page;
    // Each round takes at least 27 bytes off. A file that ends without a page flagged as last
    // leaves `rest` empty, which FirstPage answers with an empty page, and so it fails.
    do {
        page = FirstPage(rest);
        if (page.empty()) {
            return Fail("damaged or cut short after byte {}", file.size() - rest.size());
        }
        rest = rest.subspan(page.size());
    } while ((page[PAGE_FLAGS] & LAST_PAGE_FLAG) == 0);

    // `page` is now the last one, whose end position is the length in frames. A word of 2^31 or
    // more turns negative in the cast and is refused below.
    const SoundFormat format{.Channels = file[HEADER_CHANNELS],
                             .Rate = static_cast<int>(ReadWord(file, HEADER_RATE)),
                             .Frames = static_cast<int>(ReadWord(page, PAGE_END_FRAME))};
    if (format.Channels < 1 || format.Channels > 2 || format.Rate <= 0 || format.Frames <= 0) {
        return Fail("empty, or neither mono nor stereo");
    }
    return format;
}

VorbisDecoder::VorbisDecoder(ByteView file)
    : state(stb_vorbis_open_memory(file.data(), static_cast<int>(file.size()), nullptr, nullptr), &stb_vorbis_close) {}

void VorbisDecoder::Seek(int frame) {
    if (!state) {
        return;
    }
    if (frame == 0) {
        stb_vorbis_seek_start(state.get());
    } else {
        stb_vorbis_seek(state.get(), frame);
    }
}

std::size_t VorbisDecoder::Read(std::span<std::int16_t> samples) {
    if (!state) {
        return 0;
    }
    const int channels = stb_vorbis_get_info(state.get()).channels;
    const int room = static_cast<int>(samples.size());
    // The library answers in frames: 4096 stereo frames are 8192 samples.
    return stb_vorbis_get_samples_short_interleaved(state.get(), channels, samples.data(), room) * channels;
}

}  // namespace vallundo
