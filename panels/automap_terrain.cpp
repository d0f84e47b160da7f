/*
 * Maps terrain indexes to a base, dark and light colour. The function-local terrain_table is built
 * on first use. Its constructor fills every slot with the shades derived from the default grey,
 * then overwrites each index listed in terrain_rows with either the row's own shades or ones
 * derived from its base. automap_terrain reads that table and returns the fallback for any index
 * outside 0..34.
 */
#include "panels/automap_terrain.h"

namespace {

// own_shades chooses between dark/light as written and shades computed from base.
struct terrain_row {
    int terrain;
    rgb_color base;
    bool own_shades;
    rgb_color dark;
    rgb_color light;
};

// Terrain index, base colour, and the shades of the few terrains that do not
// derive them from the base.
const terrain_row terrain_rows[] = {
    {1, {96, 96, 96}, false, {}, {}},
    {2, {128, 90, 34}, false, {}, {}},
    {3, {0, 255, 0}, false, {}, {}},
    {4, {0, 192, 0}, false, {}, {}},
    {5, {0, 128, 0}, false, {}, {}},
    {6, {0, 64, 0}, false, {}, {}},
    {7, {64, 96, 128}, false, {}, {}},
    {8, {96, 160, 96}, false, {}, {}},
    {9, {240, 240, 32}, false, {}, {}},
    {10, {192, 192, 192}, false, {}, {}},
    {11, {128, 128, 128}, false, {}, {}},
    {12, {240, 240, 64}, false, {}, {}},
    {13, {128, 80, 128}, false, {}, {}},
    {14, {240, 240, 96}, false, {}, {}},
    {15, {64, 144, 64}, false, {}, {}},
    {16, {240, 240, 128}, false, {}, {}},
    {17, {32, 192, 64}, false, {}, {}},
    {18, {0, 0, 128}, false, {}, {}},
    {19, {0, 240, 240}, true, {0, 192, 240}, {128, 255, 255}},
    {20, {0, 32, 208}, false, {}, {}},
    {21, {0, 0, 96}, false, {}, {}},
    {22, {48, 48, 48}, false, {}, {}},
    {23, {0, 0, 0}, false, {}, {}},
    {24, {216, 216, 216}, true, {192, 255, 255}, {216, 255, 255}},
    {25, {255, 32, 0}, true, {224, 0, 0}, {255, 160, 0}},
    {26, {128, 96, 96}, false, {}, {}},
    {28, {144, 112, 64}, false, {}, {}},
    {29, {32, 160, 96}, false, {}, {}},
    {30, {240, 240, 160}, false, {}, {}},
    {31, {255, 255, 255}, false, {}, {}},
    {32, {0, 16, 160}, false, {}, {}},
    {33, {128, 128, 128}, false, {}, {}},
    {34, {0, 96, 0}, false, {}, {}},
};

// Must exceed every terrain index in terrain_rows. Indexes 0 and 27 are not listed and keep the
// fallback.
const int table_size = 35;  // indexes 0 to 34; the gaps take the default
const rgb_color default_base(64, 64, 64);

// 85 percent, rounded down: 128 gives 108, and 64 gives 54.
int dark_channel(int v)
{
    return v * 85 / 100;
}

// 120 percent, rounded down: 128 gives 153. From 214 upward the product would pass 255 (214 * 120
// / 100 = 256), so those channels are pinned to 255.
int light_channel(int v)
{
    return v >= 214 ? 255 : v * 120 / 100;
}

automap_terrain_colors derived(const rgb_color &base)
{
    return {base, rgb_color(dark_channel(base.red), dark_channel(base.green), dark_channel(base.blue)),
            rgb_color(light_channel(base.red), light_channel(base.green), light_channel(base.blue))};
}

struct terrain_table {
    automap_terrain_colors entries[table_size];
    automap_terrain_colors fallback;

    terrain_table() : fallback(derived(default_base))
    {
        for (auto &e : entries)
            e = fallback;
        // Later rows would overwrite earlier ones for a repeated index.
        for (const terrain_row &row : terrain_rows)
            entries[row.terrain] = row.own_shades ? automap_terrain_colors{row.base, row.dark, row.light}
                                                  : derived(row.base);
    }
};

const terrain_table &table()
{
    // Built once on the first call; C++11 makes this static initialisation thread-safe.
    static const terrain_table t;
    return t;
}

}  // namespace

const automap_terrain_colors &automap_terrain(int terrain)
{
    if (terrain < 0 || terrain >= table_size)
        return table().fallback;
    return table().entries[terrain];
}
