#include "tools/lib/demo_map.h"

#include "tools/lib/automap_payload_writer.h"

const char *const demo_direction_names[demo_direction_count] = {
    "north", "northeast", "east", "southeast", "south", "southwest", "west", "northwest", "up", "down"};

static const char *const short_names[demo_direction_count] = {"n", "ne", "e", "se", "s",
                                                              "sw", "w", "nw", "u", "d"};

//                       n  ne   e  se   s  sw   w  nw   u   d
static const demo_room rooms[] = {
    {"The Village Square", "Cobbles worn smooth by many feet surround an old stone well.", "Veymoor Village",
     0, 0, 0, 1, 3, false, {1, -1, 2, -1, 3, -1, 4, -1, -1, -1}},
    {"North Road", "A paved road leads north towards the city gate.", "Veymoor Village",
     0, -1, 0, 1, 2, false, {5, -1, -1, -1, 0, -1, -1, -1, -1, -1}},
    {"The Old Inn", "A fire crackles in the hearth.  A ladder leads up to the attic.", "Veymoor Village",
     1, 0, 0, 2, 8, false, {-1, -1, -1, -1, -1, -1, 0, -1, 6, -1}},
    {"The Harbour", "Gulls cry above the fishing boats.  A pier runs east.", "Veymoor Harbour",
     0, 1, 0, 28, 4, false, {0, -1, 7, -1, -1, -1, -1, -1, -1, -1}},
    {"The Market", "Stalls of fruit and cloth crowd the square.  A straw dummy stands in a corner.",
     "Veymoor Village", -1, 0, 0, 26, 0, true, {-1, -1, 0, -1, -1, -1, -1, -1, -1, -1}},
    {"City Gate", "Two bored guards lean on their spears.  The road beyond is closed today.",
     "Veymoor Village", 0, -2, 0, 10, 2, false, {-1, -1, -1, -1, 1, -1, -1, -1, -1, -1}},
    {"The Inn Attic", "Dusty crates and a small round window.", "Veymoor Village",
     1, 0, 1, 2, 16, false, {-1, -1, -1, -1, -1, -1, -1, -1, -1, 2}},
    {"The Pier", "Planks creak under your feet; the sea stretches away to the east.", "Veymoor Harbour",
     1, 1, 0, 7, 0, false, {-1, -1, -1, -1, -1, -1, 3, -1, -1, -1}},
};

const demo_room *demo_rooms()
{
    return rooms;
}

int demo_room_count()
{
    return static_cast<int>(sizeof(rooms) / sizeof(rooms[0]));
}

int demo_direction_from_word(const std::string &word)
{
    for (int d = 0; d < demo_direction_count; ++d)
        if (word == short_names[d] || word == demo_direction_names[d])
            return d;
    return -1;
}

int demo_exit_mask(int room)
{
    int mask = 0;
    for (int d = 0; d < demo_direction_count; ++d)
        if (rooms[room].exits[d] >= 0)
            mask |= 1 << d;
    return mask;
}

namespace {

const int grid = 23;
const int centre = 11;

// Doors on some exits: (room, direction, connector value).
struct demo_door {
    int room, direction, value;
};
const demo_door doors[] = {
    {0, 2, automap_green_door},  // the inn's door off the square
    {3, 2, automap_red_door},    // the gate to the pier
};

// The room drawn at grid cell (row, col) around the centre room, or -1.
int room_at(int centre_room, int row, int col)
{
    if (row % 2 == 0 || col % 2 == 0 || row < 0 || col < 0 || row >= grid || col >= grid)
        return -1;
    const demo_room &c = rooms[centre_room];
    int x = c.x + (col - centre) / 2;
    int y = c.y + (row - centre) / 2;
    for (int i = 0; i < demo_room_count(); ++i)
        if (rooms[i].level == c.level && rooms[i].x == x && rooms[i].y == y)
            return i;
    return -1;
}

// Connector between two rooms next to each other: an opening (or a door)
// where an exit leads, a wall between rooms without one and around a room
// with nothing beyond, nothing where neither room exists.
int connector(int a, int b, int direction_from_a)
{
    if (a < 0 && b < 0)
        return automap_open;
    if (a >= 0 && b >= 0 && rooms[a].exits[direction_from_a] == b) {
        int opposite = (direction_from_a + 4) % 8;
        for (const demo_door &d : doors)
            if ((d.room == a && d.direction == direction_from_a) || (d.room == b && d.direction == opposite))
                return d.value;
        return automap_opening;
    }
    return automap_solid_wall;
}

xirr_automap_grid map_grid(int room)
{
    automap_grid_builder b;
    for (int row = 1; row < grid; row += 2)
        for (int col = 1; col < grid; col += 2) {
            int r = room_at(room, row, col);
            if (r >= 0)  // the seed never 0: every room has a texture
                b.room(row, col, rooms[r].terrain, rooms[r].flags | (r == room ? automap_flag_star : 0), r + 1);
        }
    for (int row = 0; row < grid; row += 2)
        for (int col = 1; col < grid; col += 2)
            b.grid.cells[row][col][cell_connector] = connector(room_at(room, row - 1, col), room_at(room, row + 1, col), 4);
    for (int row = 1; row < grid; row += 2)
        for (int col = 0; col < grid; col += 2)
            b.grid.cells[row][col][cell_connector] = connector(room_at(room, row, col - 1), room_at(room, row, col + 1), 2);
    // No diagonal passages in this little world.
    for (int row = 0; row < grid; row += 2)
        for (int col = 0; col < grid; col += 2)
            b.corner(row, col, automap_solid_wall, automap_solid_wall);
    return b.grid;
}

}  // namespace

int demo_walkfail_index(int direction)
{
    // n ne e se s sw w nw -> the automap's order n e s w ne se sw nw.
    static const int index[8] = {0, 4, 1, 5, 2, 6, 3, 7};
    return direction >= 0 && direction < 8 ? index[direction] : -1;
}

std::string demo_map_payload(int room, int moved)
{
    // Slide codes 'A' to 'H' in the automap's order; up and down zoom.
    char slide = 'Z', zoom = 0;
    if (moved >= 0 && moved < 8)
        slide = static_cast<char>('A' + demo_walkfail_index(moved));
    else if (moved == 8)
        zoom = 'A';
    else if (moved == 9)
        zoom = 'B';
    return write_automap_payload(map_grid(room), slide, zoom);
}
