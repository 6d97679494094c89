// BodySource and HTTPSTestServer::serveBody: bodies made on the fly, served with or without a length, by range,
// and cut short or stalled on request.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>

#include "tarneltesting/https_test_server.h"
#include "tarnelsetup/file_digest.h"
#include "tarnelsetup/sha256.h"

namespace tarneltesting {
namespace {

// Pattern bodies repeat one 1 MiB block, and each repeat is shifted by a different amount.
constexpr std::uint64_t kPatternBlock = 1024 * 1024;

struct ByteRange {
    std::uint64_t first;
    std::uint64_t last;  // inclusive
};

// The whole text must be decimal digits. Empty text, a sign, trailing characters or a value too
// large for 64 bits all fail.
bool parseNumber(std::string_view text, std::uint64_t& value) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// One "bytes=" range against a body of `size` bytes. Empty when the header is not a single byte range;
// `satisfiable` false when it is one but lies outside the body.
std::optional<ByteRange> parseRange(const std::string& header, std::uint64_t size, bool& satisfiable) {
    satisfiable = true;
    const std::string_view prefix = "bytes=";
    if (!header.starts_with(prefix) || header.find(',') != std::string::npos) return std::nullopt;
    const std::string_view spec = std::string_view(header).substr(prefix.size());
    const auto dash = spec.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view from = spec.substr(0, dash);
    const std::string_view to = spec.substr(dash + 1);
    std::uint64_t first = 0;
    std::uint64_t last = size == 0 ? 0 : size - 1;
    // With size 1000, "bytes=-300" gives 700–999, and "bytes=-5000" gives the whole body.
    if (from.empty()) {  // suffix: the last N bytes
        std::uint64_t count = 0;
        if (!parseNumber(to, count)) return std::nullopt;
        if (count == 0 || size == 0) {
            satisfiable = false;
            return std::nullopt;
        }
        first = count >= size ? 0 : size - count;
    } else {
        if (!parseNumber(from, first)) return std::nullopt;
        if (!to.empty()) {
            std::uint64_t end = 0;
            // A malformed end, or an end before the start as in "bytes=5-2", makes the header
            // count as absent, so the full body is served.
            if (!parseNumber(to, end) || end < first) return std::nullopt;
            // An end past the body is clamped: with size 1000, "bytes=900-5000" gives 900–999.
            if (end < last) last = end;
        }
        // A start at or past the end, as in "bytes=1000-" with size 1000, is unsatisfiable.
        if (first >= size) {
            satisfiable = false;
            return std::nullopt;
        }
    }
    return ByteRange{first, last};
}

// out[i] = source[i] + shift (mod 256) for every byte, eight bytes at a time: the low seven bits of each byte
// are added without a carry leaving the byte, and its top bit is then set by XOR.
void addToEachByte(const char* source, char* out, std::size_t length, unsigned char shift) {
    constexpr std::uint64_t kLowBits = 0x7f7f7f7f7f7f7f7fULL;
    const std::uint64_t add = 0x0101010101010101ULL * shift;
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, source + i, 8);
        // Masking both top bits stops a carry leaving the byte. For byte 0xFF and shift 1, the low
        // parts give 0x7F + 0x01 = 0x80. The top-bit term is (0xFF ^ 0x01) & 0x80 = 0x80, and XOR
        // leaves 0x00, which is 0xFF + 1 mod 256.
        word = ((word & kLowBits) + (add & kLowBits)) ^ ((word ^ add) & ~kLowBits);
        std::memcpy(out + i, &word, 8);
    }
    // The last fewer-than-eight bytes are added one at a time.
    for (; i < length; ++i) out[i] = static_cast<char>(static_cast<unsigned char>(source[i]) + shift);
}

bool ifRangeMatches(const httplib::Request& request, const BodyOptions& options) {
    if (!request.has_header("If-Range")) return true;
    const std::string validator = request.get_header_value("If-Range");
    // A validator equal to neither the configured ETag nor Last-Modified makes the Range be
    // ignored, so the full body goes out with 200.
    return (options.etag && validator == *options.etag) || (options.lastModified && validator == *options.lastModified);
}

}  // namespace

BodySource BodySource::fromString(std::string bytes) {
    // Sharing the string lets every copy of the source read the same bytes without copying them
    // again.
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    return BodySource{shared->size(), [shared](std::uint64_t offset, char* out, std::size_t length) {
                        std::memcpy(out, shared->data() + offset, length);
                    }};
}

BodySource BodySource::pattern(std::uint64_t size, std::uint32_t seed) {
    auto block = std::make_shared<std::string>(kPatternBlock, '\0');
    // A xorshift state of zero would stay zero, so seed 0 is replaced by a fixed nonzero start.
    std::uint32_t state = seed == 0 ? 0x9e3779b9u : seed;
    for (auto& byte : *block) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state >> 24);
    }
    return BodySource{size, [block](std::uint64_t offset, char* out, std::size_t length) {
                        while (length > 0) {
                            const std::uint64_t within = offset % kPatternBlock;
                            // Pieces stop at block boundaries so each can be shifted by its
                            // block's amount.
                            const std::size_t piece = std::min<std::uint64_t>(length, kPatternBlock - within);
                            // The shift is block index × 131 mod 256. Offset 3 MiB + 5 reads block
                            // byte 5 shifted by 393 mod 256 = 137. The same size and seed
                            // therefore give the same bytes however reads are split.
                            const auto shift = static_cast<unsigned char>((offset / kPatternBlock) * 131);
                            addToEachByte(block->data() + within, out, piece, shift);
                            out += piece;
                            offset += piece;
                            length -= piece;
                        }
                    }};
}

std::string BodySource::bytes() const {
    std::string all(size, '\0');
    // An empty body skips the read.
    if (size > 0) read(0, all.data(), all.size());
    return all;
}

std::string BodySource::sha256() const {
    tarnelsetup::Sha256 hasher;
    // Hashing in 4 MiB pieces keeps large pattern bodies from being held in memory whole.
    std::string buffer(4 * 1024 * 1024, '\0');
    for (std::uint64_t offset = 0; offset < size;) {
        const std::size_t piece = std::min<std::uint64_t>(buffer.size(), size - offset);
        read(offset, buffer.data(), piece);
        hasher.update(buffer.data(), piece);
        offset += piece;
    }
    return tarnelsetup::FileDigest::hexString(hasher.finish());
}

void HTTPSTestServer::serveBody(const httplib::Request& request, httplib::Response& response, BodySource body,
                                BodyOptions options) {
    if (options.etag) response.set_header("ETag", *options.etag);
    if (options.lastModified) response.set_header("Last-Modified", *options.lastModified);

    std::uint64_t first = 0;
    std::uint64_t length = body.size;
    response.status = 200;
    // Ranges are honoured only when a length is sent, honourRange is set, a Range header is
    // present and If-Range, if given, matches.
    if (options.withLength && options.honourRange && request.has_header("Range") && ifRangeMatches(request, options)) {
        bool satisfiable = true;
        const auto range = parseRange(request.get_header_value("Range"), body.size, satisfiable);
        if (!satisfiable) {
            response.status = 416;
            response.set_header("Content-Range", "bytes */" + std::to_string(body.size));
            return;
        }
        // A malformed or multi-range header gives null here and leaves the full 200 response.
        if (range) {
            response.status = 206;
            first = range->first;
            // For "bytes=100-199" against 1000 bytes: length 100 and "Content-Range: bytes
            // 100-199/1000".
            length = range->last - range->first + 1;
            response.set_header("Content-Range", "bytes " + std::to_string(range->first) + "-" +
                                                     std::to_string(range->last) + "/" + std::to_string(body.size));
        }
    }
    // An empty body with a length is sent as empty content. Without a length, the chunked provider
    // below ends at once, since offset 0 ≥ length 0.
    if (options.withLength && length == 0) {
        response.set_content("", options.contentType.c_str());
        return;
    }

    // Hands out one piece of the response at `offset`; false ends the connection. The pieces of one response
    // come one after another, so they share one buffer.
    auto buffer = std::make_shared<std::string>(options.chunkSize, '\0');
    auto piece = [this, body, options, first, length, buffer](std::uint64_t offset, httplib::DataSink& sink) {
        // Offsets count from the start of the served range. Once stallAfter is reached, the
        // handler blocks until stop and then fails the connection.
        if (options.stallAfter && offset >= *options.stallAfter) {
            stall();
            return false;
        }
        // Pausing happens only when a piece starts exactly at pauseAfter; the trimming below makes
        // one do so. When stop ends the pause, the connection fails.
        if (options.pauseAfter && offset == *options.pauseAfter && !pause()) return false;
        // Dropping at dropAfter closes the connection after that many bytes, leaving the client a
        // short body.
        if (options.dropAfter && offset >= *options.dropAfter) return false;
        std::uint64_t want = std::min<std::uint64_t>(options.chunkSize, length - offset);
        if (options.pauseAfter && offset < *options.pauseAfter)
            want = std::min(want, *options.pauseAfter - offset);
        // stallAfter and dropAfter are above offset here because the checks above already
        // returned, so these subtractions cannot wrap.
        if (options.stallAfter) want = std::min(want, *options.stallAfter - offset);
        if (options.dropAfter) want = std::min(want, *options.dropAfter - offset);
        body.read(first + offset, buffer->data(), want);
        if (!sink.write(buffer->data(), want)) return false;
        // Only bytes the sink accepted are counted, summed over every response until
        // clearRequests.
        countSent(want);
        return true;
    };
    if (options.withLength) {
        // The length becomes the Content-Length, and httplib's own length argument is ignored
        // because piece sizes itself.
        response.set_content_provider(
            length, options.contentType.c_str(),
            [piece](std::size_t offset, std::size_t, httplib::DataSink& sink) { return piece(offset, sink); });
    } else {
        response.set_chunked_content_provider(
            options.contentType.c_str(), [piece, length](std::size_t offset, httplib::DataSink& sink) {
                // The chunked stream has no declared size, so it ends itself with sink.done once
                // the full length is sent.
                if (offset >= length) {
                    sink.done();
                    return true;
                }
                return piece(offset, sink);
            });
    }
}

}  // namespace tarneltesting
