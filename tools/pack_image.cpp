// Decodes a picture with SDL_image and writes it as the pixel block the
// program embeds (see runtime/core/assets.h). Runs at build time, so the
// program itself needs no image decoder.
//
//     corvella_pack_image INPUT.png OUTPUT
#include "runtime/core/assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <vector>

// Each stage hands its result to the next: the decoded surface is converted to one fixed pixel
// format, its rows are packed without gaps, and rt::make_pixel_block builds the bytes to write. A
// wrong argument count returns 2, and a failed decode, conversion or write returns 1.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: corvella_pack_image INPUT OUTPUT\n");
        return 2;
    }
    SDL_Surface* decoded = IMG_Load(argv[1]);
    if (!decoded) {
        std::fprintf(stderr, "corvella_pack_image: cannot decode %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    // BGRA32 names the byte order in memory, blue first, whatever the machine's endianness. The
    // result is a new surface, so the decoded one can go at once.
    SDL_Surface* bgra = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_BGRA32, 0);
    SDL_FreeSurface(decoded);
    if (!bgra) {
        std::fprintf(stderr, "corvella_pack_image: cannot convert %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(bgra->w) * static_cast<std::size_t>(bgra->h) * 4);
    const auto* rows = static_cast<const unsigned char*>(bgra->pixels);
    std::size_t row_bytes = static_cast<std::size_t>(bgra->w) * 4;
    // SDL may pad rows, so pitch can exceed row_bytes: at width 3 and pitch 16, row 2 is read from
    // byte 32 and stored at 24.
    for (int y = 0; y < bgra->h; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * row_bytes, rows + static_cast<std::ptrdiff_t>(y) * bgra->pitch, row_bytes);
    std::vector<unsigned char> block = rt::make_pixel_block({ bgra->w, bgra->h }, pixels);
    SDL_FreeSurface(bgra);

    std::FILE* out = std::fopen(argv[2], "wb");
    bool written = out && std::fwrite(block.data(), 1, block.size(), out) == block.size();
    // Buffered bytes may reach the disk only on closing, so a failure here counts as a failed
    // write.
    if (out && std::fclose(out) != 0)
        written = false;
    if (!written) {
        std::fprintf(stderr, "corvella_pack_image: cannot write %s\n", argv[2]);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
