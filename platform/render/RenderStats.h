#pragma once

namespace hh {

// What the last frame cost the renderer, for benchmarks and the frame-rate read-out. With several
// cameras the counts are summed over them.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int cameras = 0;
    int lights = 0;
    int renderersDrawn = 0;
    int renderersCulled = 0;  // outside every camera's view, or on a layer no camera draws
    int particles = 0;
    int probeRenders = 0;  // reflection probes whose picture was taken this frame
};

}  // namespace hh
