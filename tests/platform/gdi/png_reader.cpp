/*
 * Turns a PNG file into rows of RGBA pixels with an inflate of its own. The reader walks the
 * chunks, joins the compressed parts into one stream, unpacks it and then undoes the row filters
 * from the top down, since a row may depend on the one above it. Unpacking goes block by block:
 * one bit reader carries the position across blocks, and all blocks append to one output buffer,
 * so that copies can reach back into earlier ones. Damage found on the way comes up as -1 or false
 * and ends as an empty result.
 */
#include "png_reader.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace gdi_test {

namespace {

// Holds a reference to the data, which must outlive the reader.
class BitReader {
  public:
    explicit BitReader(const std::vector<std::uint8_t>& data, std::size_t start) : data_(data), pos_(start) {}

    // -1 past the end.
    int bit() {
        // A byte is fetched when its first bit is wanted and not sooner, so pos_ is the byte after
        // the one in use. alignToByte relies on this.
        if (count_ == 0) {
            if (pos_ >= data_.size()) return -1;
            buffer_ = data_[pos_++];
            count_ = 8;
        }
        const int b = buffer_ & 1;
        buffer_ >>= 1;
        --count_;
        return b;
    }

    // `n` bits, least significant first; -1 past the end.
    long bits(int n) {
        // With n of 0 nothing is read and the result is 0, which the codes without extra bits
        // need. The bits 1, 0, 1 give 1 + 4 = 5.
        long value = 0;
        for (int i = 0; i < n; ++i) {
            const int b = bit();
            if (b < 0) return -1;
            value |= static_cast<long>(b) << i;
        }
        return value;
    }

    // Dropping the rest of the current byte is enough, as pos_ already stands on the next one.
    void alignToByte() { count_ = 0; }
    std::size_t position() const { return pos_; }
    // Call this on a byte boundary, or bits still buffered would be handed out before the new
    // position takes effect.
    void skip(std::size_t n) { pos_ += n; }

  private:
    const std::vector<std::uint8_t>& data_;
    std::size_t pos_;
    unsigned buffer_ = 0;
    int count_ = 0;
};

// A canonical Huffman code by its code lengths.
struct Huffman {
    // counts[n] is the number of codes n bits long; symbols lists the coded symbols by code length
    // and, within a length, by value.
    std::array<int, 16> counts{};
    std::vector<int> symbols;

    // Lengths must lie in 0 to 15, as they index the arrays directly. 0 means that the symbol has
    // no code.
    explicit Huffman(const std::vector<int>& lengths) : symbols(lengths.size()) {
        for (int length : lengths) ++counts[static_cast<std::size_t>(length)];
        // Symbols without a code must not take up places in the sorted list.
        counts[0] = 0;
        // offsets[n] is where the symbols of length n begin. Lengths 2, 1, 2 give offsets 0 for
        // length 1 and 1 for length 2, and the sorted list 1, 0, 2.
        std::array<int, 16> offsets{};
        for (std::size_t i = 1; i < 16; ++i) offsets[i] = offsets[i - 1] + counts[i - 1];
        for (std::size_t s = 0; s < lengths.size(); ++s)
            if (lengths[s]) symbols[static_cast<std::size_t>(offsets[static_cast<std::size_t>(lengths[s])]++)] = static_cast<int>(s);
    }

    // The next symbol; -1 on a damaged stream.
    int decode(BitReader& in) const {
        // first is the lowest code of the current length and index its place in symbols. With
        // lengths 2, 1, 2 and the bits 1, 1: code 1 is not below the one code of length 1, so
        // index becomes 1, first 2 and code 2; the next bit makes code 3, and symbols[1 + 3 - 2]
        // is 2.
        int code = 0, first = 0, index = 0;
        for (std::size_t length = 1; length < 16; ++length) {
            const int b = in.bit();
            if (b < 0) return -1;
            code |= b;
            const int count = counts[length];
            if (code - first < count) return symbols[static_cast<std::size_t>(index + code - first)];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return -1;
    }
};

// Indexed by symbol - 257 together with kLengthExtra. Symbol 266 is entry 9: base 13 and one extra
// bit, so a length of 13 or 14.
constexpr int kLengthBase[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31,
                               35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Indexed by the distance symbol together with kDistanceExtra: symbol 4 has base 5 and one extra
// bit, so a distance of 5 or 6.
constexpr int kDistanceBase[] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129,
                                 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

bool inflateBlock(BitReader& in, std::vector<std::uint8_t>& out, const Huffman& lengths, const Huffman& distances) {
    for (;;) {
        const int symbol = lengths.decode(in);
        if (symbol < 0) return false;
        if (symbol < 256) {
            out.push_back(static_cast<std::uint8_t>(symbol));
            continue;
        }
        if (symbol == 256) return true;
        const int li = symbol - 257;
        // The fixed code has 288 symbols, so 286 and 287 can be decoded but have no table entry.
        if (li >= 29) return false;
        // The stream's order is length symbol, its extra bits, distance symbol, its extra bits;
        // the reads must keep to it.
        const long extra = in.bits(kLengthExtra[li]);
        const int d = distances.decode(in);
        if (extra < 0 || d < 0 || d >= 30) return false;
        const long dextra = in.bits(kDistanceExtra[d]);
        if (dextra < 0) return false;
        const std::size_t length = static_cast<std::size_t>(kLengthBase[li] + extra);
        const std::size_t distance = static_cast<std::size_t>(kDistanceBase[d] + dextra);
        // A copy may not start before the first byte of output.
        if (distance > out.size()) return false;
        // Copied byte by byte because source and target may overlap: distance 1 with length 5
        // repeats the last byte five times. The size grows with each push, so the source moves
        // along.
        for (std::size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
    }
}

// The lengths of both codes are themselves Huffman coded. The two output vectors are written at
// the very end, so they stay untouched on failure.
bool dynamicCodes(BitReader& in, std::vector<int>& lengthLengths, std::vector<int>& distanceLengths) {
    static constexpr int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    const long nlen = in.bits(5), ndist = in.bits(5), ncode = in.bits(4);
    if (nlen < 0 || ndist < 0 || ncode < 0) return false;
    std::vector<int> codeLengths(19, 0);
    // At most 15 + 4 = 19 lengths, which is just the size of kOrder. Those not sent stay 0.
    for (long i = 0; i < ncode + 4; ++i) {
        const long v = in.bits(3);
        if (v < 0) return false;
        codeLengths[static_cast<std::size_t>(kOrder[i])] = static_cast<int>(v);
    }
    const Huffman code(codeLengths);
    std::vector<int> all;
    // Both codes' lengths form one list, since a repeat may run from the first into the second.
    const std::size_t total = static_cast<std::size_t>(nlen + 257 + ndist + 1);
    while (all.size() < total) {
        const int symbol = code.decode(in);
        if (symbol < 0) return false;
        if (symbol < 16) {
            all.push_back(symbol);
            continue;
        }
        // Symbol 16 repeats the previous length 3 to 6 times, 17 stands for 3 to 10 zeros and 18
        // for 11 to 138.
        int repeat = 0, value = 0;
        if (symbol == 16) {
            if (all.empty()) return false;
            value = all.back();
            repeat = 3 + static_cast<int>(in.bits(2));
        } else if (symbol == 17) {
            repeat = 3 + static_cast<int>(in.bits(3));
        } else {
            repeat = 11 + static_cast<int>(in.bits(7));
        }
        if (all.size() + static_cast<std::size_t>(repeat) > total) return false;
        all.insert(all.end(), static_cast<std::size_t>(repeat), value);
    }
    lengthLengths.assign(all.begin(), all.begin() + nlen + 257);
    distanceLengths.assign(all.begin() + nlen + 257, all.end());
    return true;
}

// The caller makes sure that four bytes are there. The bytes are widened to unsigned first, so
// that a high top byte shifted by 24 does not overflow an int.
std::uint32_t bigEndian(const std::vector<std::uint8_t>& d, std::size_t at) {
    return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) | (std::uint32_t{d[at + 2]} << 8) | d[at + 3];
}

// Picks whichever of left, above and upper left is nearest to a + b - c, with ties going in that
// order. For 10, 20, 10 the estimate is 20, so b is chosen.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> inflateZlib(const std::vector<std::uint8_t>& data) {
    if (data.size() < 2 || (data[0] & 0x0F) != 8) return std::nullopt;
    BitReader in(data, 2);
    std::vector<std::uint8_t> out;
    for (;;) {
        const long last = in.bits(1);
        const long type = in.bits(2);
        if (last < 0 || type < 0) return std::nullopt;
        if (type == 0) {
            in.alignToByte();
            // A stored block begins on a byte boundary with a two-byte length, low byte first, and
            // two more bytes that are passed over.
            const std::size_t at = in.position();
            if (at + 4 > data.size()) return std::nullopt;
            const std::size_t length = data[at] | (std::size_t{data[at + 1]} << 8);
            if (at + 4 + length > data.size()) return std::nullopt;
            out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at + 4),
                       data.begin() + static_cast<std::ptrdiff_t>(at + 4 + length));
            in.skip(4 + length);
        } else if (type == 1) {
            // The fixed code: 8 bits for 0 to 143 and 280 to 287, 9 for 144 to 255, 7 for 256 to
            // 279. With 30 distance codes of 5 bits, the patterns 30 and 31 match nothing and
            // decode to -1.
            std::vector<int> lengths(288, 8);
            std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
            std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
            if (!inflateBlock(in, out, Huffman(lengths), Huffman(std::vector<int>(30, 5)))) return std::nullopt;
        } else if (type == 2) {
            std::vector<int> lengths, distances;
            if (!dynamicCodes(in, lengths, distances)) return std::nullopt;
            if (!inflateBlock(in, out, Huffman(lengths), Huffman(distances))) return std::nullopt;
        } else {
            return std::nullopt;
        }
        if (last) return out;
    }
}

std::optional<Image> readPng(const std::string& path, std::string& error) {
    // A file that cannot be opened reads as empty and so fails the signature check.
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> d((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (d.size() < 8 || !std::equal(kSignature, kSignature + 8, d.begin())) {
        error = "not a PNG file: " + path;
        return std::nullopt;
    }
    Image image;
    // Stays 0 until a header chunk has been accepted, which the check after unpacking uses.
    int channels = 0;
    std::vector<std::uint8_t> compressed;
    // Length, type and checksum make 12 bytes around a chunk's body, so 12 is the smallest chunk.
    for (std::size_t at = 8; at + 12 <= d.size();) {
        const std::size_t length = bigEndian(d, at);
        const std::string type(d.begin() + static_cast<std::ptrdiff_t>(at + 4), d.begin() + static_cast<std::ptrdiff_t>(at + 8));
        if (at + 12 + length > d.size()) break;
        const std::size_t body = at + 8;
        if (type == "IHDR") {
            image.width = static_cast<int>(bigEndian(d, body));
            image.height = static_cast<int>(bigEndian(d, body + 4));
            const int depth = d[body + 8], colour = d[body + 9], interlace = d[body + 12];
            // Colour type 2 is RGB and 6 is RGBA.
            if (depth != 8 || (colour != 2 && colour != 6) || interlace != 0) {
                error = "unsupported PNG format";
                return std::nullopt;
            }
            channels = colour == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            // The bodies are joined before unpacking because a chunk may end anywhere in the
            // stream, even within a code.
            compressed.insert(compressed.end(), d.begin() + static_cast<std::ptrdiff_t>(body),
                              d.begin() + static_cast<std::ptrdiff_t>(body + length));
        }
        at += 12 + length;
    }
    const auto raw = inflateZlib(compressed);
    const std::size_t stride = static_cast<std::size_t>(image.width) * channels;
    // A row is one filter byte and then its pixels: 200 RGBA pixels take 801 bytes.
    if (!channels || !raw || raw->size() < (stride + 1) * image.height) {
        error = "damaged PNG data";
        return std::nullopt;
    }
    // The row above the first one counts as zeros.
    std::vector<std::uint8_t> previous(stride, 0), row(stride);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* line = raw->data() + (stride + 1) * y;
        const int filter = line[0];
        for (std::size_t i = 0; i < stride; ++i) {
            // Left means one pixel back, not one byte, and the value is taken from the rebuilt
            // row, not from the filtered line.
            const int a = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
            const int b = previous[i];
            const int c = i >= static_cast<std::size_t>(channels) ? previous[i - channels] : 0;
            int predicted = 0;
            switch (filter) {
                case 1: predicted = a; break;
                case 2: predicted = b; break;
                case 3: predicted = (a + b) / 2; break;
                case 4: predicted = paeth(a, b, c); break;
                default: break;
            }
            // The sum wraps at 256: 250 + 10 gives 4.
            row[i] = static_cast<std::uint8_t>(line[1 + i] + predicted);
        }
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = row.data() + static_cast<std::size_t>(x) * channels;
            image.pixels.push_back(Rgba{p[0], p[1], p[2], channels == 4 ? p[3] : std::uint8_t{255}});
        }
        // The next row needs this one in its rebuilt form.
        previous = row;
    }
    return image;
}

}  // namespace gdi_test
