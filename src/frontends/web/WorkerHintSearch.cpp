#include "frontends/web/WorkerHintSearch.h"

#include <emscripten.h>

#include <cstdlib>

namespace frontend {

namespace {
// The request's number.
EM_JS(int, cw_hint_request, (const char* request),
      { return Module.cwHint.request(UTF8ToString(request)); });
EM_JS(void, cw_hint_cancel, (), { Module.cwHint.cancel(); });
// The answer to request `id` once it has come (the game frees it), else null.
EM_JS(char*, cw_hint_take, (int id), { return Module.cwHint.take(id); });
}  // namespace

void WorkerHintSearch::Request(std::string request) {
    asked_ = cw_hint_request(request.c_str());
}

void WorkerHintSearch::Cancel() {
    asked_ = 0;
    cw_hint_cancel();
}

std::optional<std::string> WorkerHintSearch::Poll() {
    if (asked_ == 0) return std::nullopt;
    char* answer = cw_hint_take(asked_);
    if (!answer) return std::nullopt;
    std::string text(answer);
    std::free(answer);
    asked_ = 0;
    return text;
}

}  // namespace frontend
