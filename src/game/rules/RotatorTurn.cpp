/*
 * Computes where a carried piece lands after a clockwise step, and supplies the log lines, angle
 * and duration for it. Testing a step and planning its moves both go through TurnDestination, so
 * they agree on the target cell.
 */
#include "game/rules/RotatorTurn.h"

namespace game::rules {

TurnLanding TurnDestination(const Grid& grid, const CarriedPiece& piece, int32_t step) {
    TurnLanding landing;
    const Cell here = grid.PosOf(piece.cell);
    const int32_t d = piece.directionInRotator;
    // Landing on its own cell makes PieceTurnRefusal accept the step and PlanPieceTurn cut
    // nothing.
    if (!IsDirection(d) || step < 1 || step > 3) {
        landing.destination = piece.cell;
        landing.destinationPos = landing.via = here;
        landing.viaCell = piece.cell;
        landing.newDirection = d;
        return landing;
    }
    const int32_t n = piece.nodeIndexInRotator;
    auto moved = [&](int32_t to) {
        // The rotator's cell isn't needed: with n = 2, a piece at (3, 1) going from up to right
        // moves by (2, 2) to (5, 3).
        return Cell{here.x + n * (DeltaX(to) - DeltaX(d)), here.y + n * (DeltaY(to) - DeltaY(d))};
    };
    landing.newDirection = TurnClockwise(d, step);
    landing.destinationPos = moved(landing.newDirection);
    landing.destination = grid.IndexOrNone(landing.destinationPos);
    landing.via = step == 2 ? moved(TurnClockwise(d)) : landing.destinationPos;
    landing.viaCell = grid.IndexOrNone(landing.via);
    return landing;
}

std::string CanNotRotateLogLine(const StepTest& test) {
    return "CAN NOT ROTATE AT  HAND " + std::to_string(test.hand) + "  NODE " +
           std::to_string(test.entry);
}

std::vector<std::string> RotateLogLines(const RotateStepChoice& choice) {
    std::vector<std::string> lines;
    // Step 3 chosen means two refusal lines come before the result.
    for (int32_t i = 0; i < choice.refusalCount; ++i) {
        lines.push_back(CanNotRotateLogLine(choice.refusals[i]));
    }
    lines.push_back(RotateResultLogLine(choice.step));
    return lines;
}

std::string RotateResultLogLine(int32_t step) {
    return step == 0 ? std::string("CAN NOT ROTATE") : "ROT STEP " + std::to_string(step);
}

float ArmTurnDegrees(int32_t step) {
    switch (step) {
        case 1:
            return -90.0f;
        case 2:
            return -180.0f;
        case 3:
            // Three clockwise quarters, -270 degrees, end at the same angle as +90.
            return 90.0f;
        default:
            return 0.0f;
    }
}

float ArmTurnSeconds(int32_t step) {
    switch (step) {
        case 1:
        case 3:
            return kGlideSeconds;
        case 2:
            return 2.0f * kGlideSeconds;
        default:
            return 0.0f;
    }
}

}  // namespace game::rules
