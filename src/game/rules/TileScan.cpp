/*
 * Maps a finished scan's log tag to text without touching the board, reading the distance only for
 * the two tags that a vertical stop sets.
 */
#include "game/rules/TileScan.h"

namespace game::rules {

std::string TileScanLogLine(const TileScan& scan) {
    switch (scan.log) {
        case ScanLog::kNoMove:
            return "NO MOVE";
        case ScanLog::kUpDistance:
            return "Find Cell Up Distance : " + std::to_string(scan.distance);
        case ScanLog::kDownDistance:
            return "Find Cell Down Distance : " + std::to_string(scan.distance);
        case ScanLog::kNone:
            break;
    }
    return {};
}

}  // namespace game::rules
