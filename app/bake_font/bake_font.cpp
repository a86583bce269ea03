// bake_font FONT.ttf OUT: bakes the text atlas the renderer would bake from FONT and writes it to
// OUT, for the phone page to load at start-up in place of baking it. Built and run (under Node.js)
// by the web build. ASCII only: every text the game shows is ASCII, and the page's download is
// the smaller for it.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/backends/gl/renderer.h"
#include "engine/render/font_atlas.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bake_font FONT.ttf OUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> ttf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    rr::FontAtlas atlas;
    if (!atlas.Load(ttf, rr::RendererConfig().fontBakeHeight, false)) {
        std::fprintf(stderr, "bake_font: %s is not a usable font\n", argv[1]);
        return 1;
    }
    const std::vector<uint8_t> baked = atlas.Baked();
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(baked.data()), static_cast<std::streamsize>(baked.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "bake_font: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
