/*
 * Compares rendered bitmaps with reference PNG files under the source tree's tests/golden. The
 * writer produces a minimal PNG: 8-bit RGBA rows, each led by filter byte 0, in a single
 * zlib-compressed IDAT. The reader accepts only 8-bit RGB or RGBA without interlace. It joins
 * every IDAT, inflates the data, undoes the row filters and widens RGB to opaque four-byte pixels.
 * compare_with_golden rewrites the reference when SKIFF_UPDATE_GOLDEN is 1. Otherwise it reports
 * the first differing pixel and writes the actual image next to the reference.
 */
#include "skiff_test_paths.h"
#include "tests/common/golden_image.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>
#include <zlib.h>

#include "draw/xirr_bitmap.h"

namespace {

void put32(std::string &out, unsigned v)
{
    // Writes the most significant byte first, the big-endian order PNG uses.
    for (int s = 24; s >= 0; s -= 8)
        out += static_cast<char>((v >> s) & 255);
}

unsigned get32(const unsigned char *p)
{
    return (unsigned)p[0] << 24 | (unsigned)p[1] << 16 | (unsigned)p[2] << 8 | p[3];
}

void chunk(std::string &out, const char *kind, const std::string &data)
{
    put32(out, static_cast<unsigned>(data.size()));
    // The CRC covers the chunk type and its data but not the length, as PNG requires.
    std::string body = std::string(kind, 4) + data;
    out += body;
    put32(out, static_cast<unsigned>(crc32(0, reinterpret_cast<const Bytef *>(body.data()),
                                           static_cast<uInt>(body.size()))));
}

int paeth(int a, int b, int c)
{
    // Picks whichever of left, above and upper-left is closest to a + b - c, with ties going to a,
    // then b. For a=10, b=20, c=15, p is 15 and c wins.
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// Undoes the per-row filters in place; false on an unknown filter.
bool unfilter(std::vector<unsigned char> &raw, int width, int height, int bpp)
{
    size_t row_bytes = static_cast<size_t>(width) * bpp;
    for (int y = 0; y < height; y++) {
        // Each row is one filter byte followed by row_bytes bytes. Rows are undone top to bottom,
        // so prev already holds the finished bytes of the row above.
        unsigned char *row = &raw[y * (row_bytes + 1)];
        unsigned char *prev = y ? &raw[(y - 1) * (row_bytes + 1) + 1] : nullptr;
        unsigned char *px = row + 1;
        for (size_t i = 0; i < row_bytes; i++) {
            // Bytes in the first pixel have no left neighbour, and row 0 has nothing above; both
            // count as 0.
            int a = i >= (size_t)bpp ? px[i - bpp] : 0;
            int b = prev ? prev[i] : 0;
            int c = prev && i >= (size_t)bpp ? prev[i - bpp] : 0;
            switch (row[0]) {
            case 0: break;
            // unsigned char addition wraps modulo 256, which the filters rely on.
            case 1: px[i] += a; break;
            case 2: px[i] += b; break;
            case 3: px[i] += (a + b) / 2; break;
            case 4: px[i] += paeth(a, b, c); break;
            default: return false;
            }
        }
    }
    return true;
}

std::string golden_dir()
{
    return std::string(SKIFF_SOURCE_DIR) + "/tests/golden";
}

bool same_pixels(const xirr_bitmap &a, const xirr_bitmap &b, int *fx, int *fy)
{
    for (int y = 0; y < a.GetHeight(); y++)
        for (int x = 0; x < a.GetWidth(); x++)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) {
                *fx = x;
                *fy = y;
                return false;
            }
    return true;
}

} // namespace

bool write_png_file(const std::string &path, const xirr_bitmap &surface)
{
    int w = surface.GetWidth(), h = surface.GetHeight();
    if (!surface.IsOk())
        return false;
    std::string raw;
    for (int y = 0; y < h; y++) {
        raw += '\0';
        // The bitmap's four bytes per pixel are copied as they are; the reader puts them back in
        // the same places.
        raw.append(reinterpret_cast<const char *>(surface.row(y)), static_cast<size_t>(w) * 4);
    }
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packed_size, '\0');
    compress2(reinterpret_cast<Bytef *>(&packed[0]), &packed_size,
              reinterpret_cast<const Bytef *>(raw.data()), static_cast<uLong>(raw.size()), 9);
    packed.resize(packed_size);
    std::string png("\x89PNG\r\n\x1a\n", 8), header;
    put32(header, w);
    put32(header, h);
    // Bit depth 8, colour type 6 (RGBA), and compression, filter and interlace method 0.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    std::ofstream f(path, std::ios::binary);
    f << png;
    // The stream's state after the write tells whether the file was written.
    return static_cast<bool>(f);
}

bool read_png_file(const std::string &path, xirr_bitmap &surface)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    std::string png = ss.str();
    if (png.size() < 8 || png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0)
        return false;
    int w = 0, h = 0, bpp = 0;
    std::string packed;
    // Each chunk has 12 bytes of length, type and CRC around its data; the CRC is not checked.
    for (size_t pos = 8; pos + 12 <= png.size();) {
        const unsigned char *p = reinterpret_cast<const unsigned char *>(png.data()) + pos;
        unsigned len = get32(p);
        if (pos + 12 + len > png.size())
            return false;
        std::string kind(png, pos + 4, 4);
        if (kind == "IHDR" && len >= 13) {
            w = static_cast<int>(get32(p + 8));
            h = static_cast<int>(get32(p + 12));
            // p + 8 is where the data starts: p[16] is the bit depth, p[17] the colour type, p[20]
            // the interlace method.
            if (p[16] != 8 || (p[17] != 6 && p[17] != 2) || p[20] != 0)
                return false;
            bpp = p[17] == 6 ? 4 : 3;
        } else if (kind == "IDAT") {
            packed.append(png, pos + 8, len);
        }
        pos += 12 + len;
    }
    // Also rejects a file without IHDR, where bpp is still 0; the 4096 limit bounds the buffer
    // below.
    if (w < 1 || h < 1 || w > 4096 || h > 4096 || !bpp)
        return false;
    std::vector<unsigned char> raw(static_cast<size_t>(h) * (w * bpp + 1));
    uLongf raw_size = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &raw_size, reinterpret_cast<const Bytef *>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        raw_size != raw.size() || !unfilter(raw, w, h, bpp))
        return false;
    if (!surface.Create(w, h))
        return false;
    for (int y = 0; y < h; y++) {
        const unsigned char *src = &raw[y * (static_cast<size_t>(w) * bpp + 1) + 1];
        unsigned char *dst = surface.row(y);
        for (int x = 0; x < w; x++) {
            std::memcpy(dst + x * 4, src + x * bpp, 3);
            // RGB pixels get alpha 255.
            dst[x * 4 + 3] = bpp == 4 ? src[x * bpp + 3] : 255;
        }
    }
    return true;
}

std::string compare_with_golden(const std::string &name, const xirr_bitmap &surface)
{
    std::string expected_path = golden_dir() + "/" + name + ".png";
    const char *update = std::getenv("SKIFF_UPDATE_GOLDEN");
    if (update && std::strcmp(update, "1") == 0) {
        if (!write_png_file(expected_path, surface))
            return "cannot write " + expected_path;
        return "";
    }
    xirr_bitmap expected;
    int fx = -1, fy = -1;
    // fx stays -1 when the reference cannot be read or its size differs, which selects the second
    // message below.
    bool match = read_png_file(expected_path, expected) &&
                 expected.GetWidth() == surface.GetWidth() &&
                 expected.GetHeight() == surface.GetHeight() && same_pixels(expected, surface, &fx, &fy);
    if (match)
        return "";
    std::string actual_path = golden_dir() + "/" + name + ".actual.png";
    // The message names this path whether or not the write succeeded.
    write_png_file(actual_path, surface);
    std::ostringstream msg;
    msg << "image differs from " << expected_path << " (actual written to " << actual_path << ")";
    if (fx >= 0)
        msg << "; first difference at " << fx << "," << fy;
    else
        msg << "; expected image missing or of another size";
    msg << ". Rerun with SKIFF_UPDATE_GOLDEN=1 to accept the new image.";
    return msg.str();
}
