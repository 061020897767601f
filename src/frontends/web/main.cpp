// The browser game: the page's script loads this module, then forwards its events to the
// exported functions below.
#include <emscripten.h>
#include <emscripten/html5.h>

#include "frontends/web/WebApp.h"

namespace {

frontend::WebApp* g_app = nullptr;

// The next slice of the level catalogue in a task of its own, posted as a message to the page
// itself: the page's input and frames still get their turn in between, where a chain of
// timeouts would also wait 4 ms at each link.
EM_JS(void, cw_next_slice, (), {
    if (!Module.cwSlices) {
        Module.cwSlices = new MessageChannel();
        Module.cwSlices.port1.onmessage = function() {
            Module._cw_read_levels();
        };
    }
    Module.cwSlices.port2.postMessage(0);
});

EM_BOOL OnAnimationFrame(double milliseconds, void*) {
    if (g_app) g_app->Frame(milliseconds);
    return EM_TRUE;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void cw_pointer(int kind, double x, double y) {
    if (g_app) g_app->Pointer(kind, x, y);
}

EMSCRIPTEN_KEEPALIVE void cw_key(int code, int shift, int pageStop) {
    if (g_app) g_app->Key(code, shift != 0, pageStop != 0);
}

EMSCRIPTEN_KEEPALIVE void cw_visibility(int hidden) {
    if (g_app) g_app->Visibility(hidden != 0);
}

// A slice of the level catalogue a task; the game is built in the task after the last.
EMSCRIPTEN_KEEPALIVE void cw_read_levels() {
    if (g_app->ReadLevels()) {
        emscripten_async_call([](void*) { g_app->Build(); }, nullptr, 0);
    } else {
        cw_next_slice();
    }
}

}  // extern "C"

int main() {
    // Lives as long as the page.
    g_app = new frontend::WebApp();
    g_app->Start();
    cw_next_slice();
    emscripten_request_animation_frame_loop(&OnAnimationFrame, nullptr);
    return 0;
}
