// What the automap makes of a "map" payload from the server: the grid
// painted at the smallest scale through every layer of the map image, and,
// for one input in four (the input picks which), played through the
// renderer: queued while sliding, walkfail, the compass under the pointer,
// a repaint of the view.  Painting costs a hundred times more than parsing
// under the sanitizers, so the parser has a target of its own
// (automap_payload_fuzzer.cpp).
#include <cstdint>
#include <cstring>
#include <string>

#include "draw/xirr_bitmap.h"
#include "fuzz/fuzz_support.h"
#include "panels/automap_map_image.h"
#include "panels/automap_payload_parser.h"
#include "panels/automap_pending_maps.h"
#include "panels/xirr_automap_renderer_core.h"

namespace {

class quiet_host : public xirr_automap_host, public xirr_automap_view {
public:
    bool automap_connected() override { return true; }
    void automap_command(const char *command) override { FUZZ_CHECK(command && *command); }
    void automap_wall_bump() override {}
    void automap_redraw() override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet_log();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    int selector = fdp.ConsumeIntegral<uint8_t>();
    bool play = (selector & 3) == 0;
    int pointer_x = fdp.ConsumeIntegralInRange<int>(-5, 100);
    int pointer_y = fdp.ConsumeIntegralInRange<int>(-5, 100);
    std::string walkfail = fdp.ConsumeRandomLengthString(8);
    std::string payload = fdp.ConsumeRemainingBytesAsString();
    int length = static_cast<int>(payload.size());
    // An exact-size heap copy, so a read past the payload's end is caught.
    char *exact = new char[length > 0 ? length : 1];
    std::memcpy(exact, payload.data(), payload.size());

    xirr_automap_grid whole;
    int slide = 0, zoom = 0;
    parse_automap_payload(exact, length, whole, &slide, &zoom);
    static xirr_bitmap image(automap_image_side(5), automap_image_side(5));
    build_automap_image(image, whole, 5, true);
    if (!play) {
        delete[] exact;
        return 0;
    }
    quiet_host host;
    xirr_automap_renderer_core core(host, host, 5);
    core.map_record(exact, length);
    core.map_record(exact, length);  // queued when the first one slides or zooms
    core.walkfail(walkfail.c_str());
    core.pointer_entered();
    core.pointer_clicked(pointer_x, pointer_y);
    xirr_bitmap view(core.view_size(), core.view_size());
    for (int i = 0; i < 3 && core.animating(); i++)
        core.animation_step(i & 3);
    core.repaint(view, nullptr);
    FUZZ_CHECK(core.pending_count() <= automap_pending_maps::max_maps);
    delete[] exact;
    return 0;
}
