/*
 * Holds the help text and the two ways a command ends early with a message. Both functions write
 * to stderr, which keeps error text out of what a command prints on stdout, and both hand back an
 * exit code, so a command can stop with a single return statement. Usage is for arguments that
 * cannot be used and adds the help text; Fail is for work that went wrong after the arguments were
 * read and prints the message alone.
 */
#include "Commands.h"

#include <iostream>

namespace levels {

// The adjacent literals join into one string, so each line carries its own newline and the columns
// are lined up by spaces inside the quotes. A const at namespace scope is private to its source
// file by default; the extern declaration in Commands.h, included above, is what lets other files
// link to this one. Nothing ties the text to the option sets the commands pass to Parse, so a
// changed option has to be changed here by hand.
const char* const kUsage =
    "usage: clearway-levels import [--root DIR] [--count N]\n"
    "       clearway-levels solve FILE [--budget N] [--max-states N] [--first-taps]\n"
    "                             [--write [--margin M]]\n"
    "       clearway-levels verify [--root DIR] [--count N] [--max-states N]\n"
    "       clearway-levels generate --seed S --from N --count K [--root DIR] [--dry-run]\n"
    "                                [--max-states N] [--attempts A] [--games G] [--threads T]\n"
    "       clearway-levels report [--root DIR] [--count N] [--svg FILE] [--games G] [--seed S]\n"
    "                              [--dead-end-games D] [--max-states N] [--probe-states P]\n"
    "                              [--threads T] [--model-games M] [--fatal-games F]\n"
    "       clearway-levels render FILE --out FILE.svg\n"
    "       clearway-levels hint FILE [--taps \"x,y ...\"] [--max-states N]\n"
    "       clearway-levels daily --date YYYY-MM-DD [--svg FILE]\n"
    "\n"
    "  import    reads Assets/Resources/LevelDataJson/KX/board_KX_<n>.json, n = 1 .. N, below\n"
    "            DIR (default: the current folder) and writes the catalogue\n"
    "            Assets/Resources/LevelSortConfig.json; without --count up to the first\n"
    "            missing file (at most 200). Any error leaves the old catalogue as it was.\n"
    "  solve     the fewest taps that clear FILE within its moves (or --budget N), with the\n"
    "            states explored; --first-taps lists the first taps that lose the level;\n"
    "            --write stores the solution in FILE, and with --margin M sets its moves to\n"
    "            the solution's length + M.\n"
    "  verify    every shipped level: well formed, cleared by the solver within its moves,\n"
    "            cleared by its stored solution, and the catalogue up to date.\n"
    "  generate  writes levels N .. N+K-1 from seed S: for each, A candidate boards are drawn,\n"
    "            solved and played by the greedy player (G games), and the one closest to the\n"
    "            level's target is kept with its solution; boards the same as a kept level,\n"
    "            turned or mirrored, are not used again. T threads; the output is the same.\n"
    "  report    a table of every level: optimum, budget and gap, rotator turns of the\n"
    "            optimum, losing first taps, the greedy player's win rate (G games, seed S)\n"
    "            and the share of dead-end positions in its first D games; then ten-level\n"
    "            averages. The searches of first taps and dead ends stop at P states (default\n"
    "            200000); a \"+\" marks a figure that counts only what they proved. --svg charts\n"
    "            the curve. Then the careful, planner and recipe players (M games each,\n"
    "            default 500): win rates, expected attempts, the first fatal tap in F lost\n"
    "            games (default 10), the safe share of the optimal line, the level's idea.\n"
    "  render    draws one level as an SVG picture.\n"
    "  hint      plays the taps on FILE and gives the first tap of a shortest line that\n"
    "            clears it with the moves left, and the line; or \"No way through from here\".\n"
    "            The search stops at N states (default 400000).\n"
    "  daily     the daily puzzle of a date, as the game makes it: the board, its idea, its\n"
    "            optimum and budget, the solution and the solver's proof; --svg draws it.\n"
    "\n"
    "  verify and report read the game's files where the game finds them (a checkout's root\n"
    "  when started there, share/clearway beside an installed bin/); import and generate\n"
    "  write below the current folder. --root DIR names another folder.\n";

int Usage(const std::string& problem) {
    // The help text ends with its own newline, so none is added after it.
    std::cerr << "clearway-levels: " << problem << "\n" << kUsage;
    // 2 means the call itself was wrong: generate with --count 0 ends here, while a level file
    // that cannot be read ends with Fail's 1.
    return 2;
}

int Fail(const std::string& message) {
    // The help text is left out on purpose of brevity: a hint tap off the board, for example,
    // yields just the one line naming it.
    std::cerr << "clearway-levels: " << message << "\n";
    return 1;
}

}  // namespace levels
