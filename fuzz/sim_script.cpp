// The simulator's game script (--game --script).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "GameScript.h"

// A script that fails to parse has to leave an error starting with "script line ", and one that
// parses has to hold only actions within range; anything else traps, which the fuzzer reports as a
// crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<sim::ScriptAction> actions;
    std::string error;
    if (!sim::ParseScript(text, &actions, &error)) {
        if (error.rfind("script line ", 0) != 0) __builtin_trap();
        return 0;
    }
    // Every action read is one the game can take as it is.
    for (const sim::ScriptAction& action : actions) {
        if (action.line < 1) __builtin_trap();
        switch (action.kind) {
            case sim::ScriptAction::Kind::PRESS:
                if (action.name.empty()) __builtin_trap();
                break;
            case sim::ScriptAction::Kind::TAP:
                if (action.x < 0 || action.y < 0) __builtin_trap();
                break;
            case sim::ScriptAction::Kind::WAIT:
                // The range is tested whole and then negated so that a NaN is caught as well: it
                // compares false with both ends, so separate tests for below and above would let
                // it through.
                if (!(action.seconds >= 0.0 && action.seconds <= sim::kMaxWaitSeconds)) {
                    __builtin_trap();
                }
                break;
            case sim::ScriptAction::Kind::SETTLE:
                break;
        }
    }
    return 0;
}
