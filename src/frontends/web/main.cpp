// The browser game: the page's script loads this module, then forwards its events to the
// exported functions below.
#include <emscripten.h>
#include <emscripten/html5.h>

#include "frontends/web/WebApp.h"

namespace {

frontend::WebApp* g_app = nullptr;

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

// The next piece of the start-up, a task of its own (see WebApp::Step).
EMSCRIPTEN_KEEPALIVE void cw_step() {
    if (g_app) g_app->Step();
}

}  // extern "C"

int main() {
    // Lives as long as the page.
    g_app = new frontend::WebApp();
    g_app->Start();
    emscripten_request_animation_frame_loop(&OnAnimationFrame, nullptr);
    return 0;
}
