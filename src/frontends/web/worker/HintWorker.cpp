// The hint's search as the page's Web Worker runs it: one request in, the answer out
// (hint_worker.js passes them).
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "content/HintSearchPort.h"

extern "C" {

// The answer to `request`, in memory the caller frees.
EMSCRIPTEN_KEEPALIVE char* cw_hint_answer(const char* request) {
    const std::string answer = content::AnswerHintRequest(request);
    char* out = static_cast<char*>(std::malloc(answer.size() + 1));
    if (out) std::memcpy(out, answer.c_str(), answer.size() + 1);
    return out;
}
}
