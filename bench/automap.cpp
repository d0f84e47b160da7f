// What the automap costs: a "map" record parsed and its whole map image
// rebuilt at the largest preset (s = 15, 346 x 346 pixels), against a plain
// fill of the same image, and one 20 ms animation step with the repaint of
// the view (the blit to the toolkit aside).  The map is a worst case: every
// room present, roads everywhere, walls, doors and diagonals mixed.
#include <benchmark/benchmark.h>

#include <string>

#include "draw/xirr_bitmap.h"
#include "panels/automap_map_image.h"
#include "panels/automap_payload_parser.h"
#include "panels/automap_scale.h"
#include "panels/xirr_automap_renderer_core.h"
#include "support/debug_log.h"
#include "tools/lib/automap_payload_writer.h"

namespace {

std::string busy_map(char slide)
{
    automap_grid_builder b;
    unsigned v = 12345;
    auto next = [&v](int n) {
        v = v * 1103515245u + 12345u;
        return static_cast<int>((v >> 16) % n);
    };
    for (int r = 1; r < automap_grid_size; r += 2)
        for (int c = 1; c < automap_grid_size; c += 2)
            b.room(r, c, 1 + next(34), next(32), 1 + next(150));
    for (int r = 0; r < automap_grid_size; r++)
        for (int c = (r & 1) ? 0 : 1; c < automap_grid_size; c += 2)
            b.grid.cells[r][c][cell_connector] = next(5);
    for (int r = 0; r < automap_grid_size; r += 2)
        for (int c = 0; c < automap_grid_size; c += 2)
            b.corner(r, c, next(3) ? 4 : next(4), next(3) ? 4 : next(4));
    return write_automap_payload(b.grid, slide, 0);
}

class bench_host : public xirr_automap_host, public xirr_automap_view {
public:
    bool automap_connected() override { return true; }
    void automap_command(const char *) override {}
    void automap_wall_bump() override {}
    void automap_redraw() override
    {
        if (core)
            core->repaint(view, nullptr);
    }
    xirr_automap_renderer_core *core = nullptr;
    xirr_bitmap view{automap_view_size(15), automap_view_size(15)};
};

void BM_parse_and_rebuild_s15(benchmark::State &state)
{
    std::string payload = busy_map('Z');
    xirr_automap_grid grid;
    xirr_bitmap image(automap_image_side(15), automap_image_side(15));
    for (auto _ : state) {
        int slide = 0, zoom = 0;
        parse_automap_payload(payload.data(), static_cast<int>(payload.size()), grid, &slide, &zoom);
        build_automap_image(image, grid, 15, true);
        benchmark::DoNotOptimize(image.pixels());
    }
}
BENCHMARK(BM_parse_and_rebuild_s15)->Unit(benchmark::kMicrosecond);

// The floor a rebuild is measured against: one fill of the same image.
void BM_plain_fill_s15(benchmark::State &state)
{
    xirr_bitmap image(automap_image_side(15), automap_image_side(15));
    int n = 0;
    for (auto _ : state) {
        image.Clear(rgb_color(n++ & 255, 0, 0));
        benchmark::DoNotOptimize(image.pixels());
    }
}
BENCHMARK(BM_plain_fill_s15)->Unit(benchmark::kMicrosecond);

// One tick of a slide: the offset moves and the view is repainted (image
// blit, marker, and the compass, as while the pointer is over the map).
void BM_animation_step_s15(benchmark::State &state)
{
    bench_host host;
    xirr_automap_renderer_core core(host, host, 15);
    host.core = &core;
    std::string payload = busy_map('F');
    core.set_exit_bits(0x155);
    core.pointer_entered();
    core.pointer_moved(10, 10);
    for (auto _ : state) {
        if (!core.moving()) {
            state.PauseTiming();
            core.display_socket_data(payload.data(), static_cast<int>(payload.size()));
            state.ResumeTiming();
        }
        core.animation_step(1);
        benchmark::DoNotOptimize(host.view.pixels());
    }
}
BENCHMARK(BM_animation_step_s15)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    debug_level = log_nothing;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
