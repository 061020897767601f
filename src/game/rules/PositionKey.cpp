/*
 * Turns the changing state of a board into a hash or a short byte string, and turns that string
 * back into a board. The hashes read cells and rotators as they are stored, while the packed form
 * writes only what the rest can be worked out from. Unpacking therefore runs in two passes: tiles
 * are read into the cells first, then the rotators claim the tiles they carry and put their saws
 * down. Packing and unpacking share one byte layout and must change together.
 */
#include "game/rules/PositionKey.h"

#include <cstdint>
#include <utility>

#include "game/rules/ValueBoard.h"

namespace game::rules {

namespace {

// FNV-1a over raw bytes: the state is plain bytes, and the table of a search wants a spread.
class Fnv {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            h_ ^= bytes[i];
            h_ *= 1099511628211ull;
        }
    }
    template <class T>
    void AddValue(const T& value) {
        Add(&value, sizeof(T));
    }
    // Multiplying carries bits only upwards, so the low bits of `h_` never feel the high ones; the
    // shift folds those down for tables that pick a bucket by the low bits.
    size_t Value() const { return static_cast<size_t>(h_ ^ (h_ >> 29)); }

private:
    uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

size_t PositionKey::PositionHash(const ValueBoard& board) {
    Fnv fnv;
    // Carrier and entry fields are hashed along with tile and saw, byte for byte, so padding
    // inside `CellState` could make equal cells hash apart.
    fnv.Add(board.cells_.data(), board.cells_.size() * sizeof(ValueBoard::CellState));
    for (const ValueBoard::RotatorState& r : board.rotators_) {
        fnv.AddValue(r.turns);
        fnv.AddValue(r.held[0]);
        fnv.AddValue(r.held[1]);
    }
    fnv.AddValue(board.remainBlocks_);
    return fnv.Value();
}

size_t PositionKey::Hash(const ValueBoard& board) {
    Fnv fnv;
    fnv.AddValue(PositionHash(board));
    fnv.AddValue(board.moves_);
    return fnv.Value();
}

// The length follows from the level's layout alone, so no separators are needed: 5 cells and one
// rotator of 9 entries give 3 + 1 + 2 = 6 bytes.
void PositionKey::Pack(const ValueBoard& board, std::string* out) {
    // Written into a local buffer first and handed over in one go: this runs for every
    // position a search reaches.
    char buffer[(ValueBoard::kMaxSide * ValueBoard::kMaxSide + 1) / 2 +
                ValueBoard::kMaxRotators * (1 + 16)];
    size_t size = 0;
    const size_t cells = board.cells_.size();
    const ValueBoard::CellState* cell = board.cells_.data();
    for (size_t i = 0; i + 1 < cells; i += 2) {
        buffer[size++] = static_cast<char>(cell[i].KeyNibble() | cell[i + 1].KeyNibble() << 4);
    }
    // With 5 cells the loop ends after cell 3; cell 4 goes here alone with a zero high nibble,
    // which `Unpack` insists on.
    if (cells % 2 != 0) buffer[size++] = static_cast<char>(cell[cells - 1].KeyNibble());
    for (size_t r = 0; r < board.rotators_.size(); ++r) {
        const ValueBoard::RotatorState& state = board.rotators_[r];
        buffer[size++] = static_cast<char>(state.turns);
        const size_t entries = board.layout_->rotators[r].entries.size();
        for (size_t byte = 0; byte * 8 < entries; ++byte) {
            // The two 64-bit words go out low byte first: byte 9 is `held[1]` shifted by 8, and
            // the cast drops the higher bits.
            buffer[size++] = static_cast<char>(state.held[byte / 8] >> (byte % 8 * 8));
        }
    }
    out->assign(buffer, size);
}

bool PositionKey::Unpack(const ValueBoard& start, std::string_view packed, ValueBoard* out,
                         std::string* error) {
    const auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    const size_t cells = start.cells_.size();
    const auto& layouts = start.layout_->rotators;
    size_t expected = (cells + 1) / 2;
    for (const ValueBoard::RotatorLayout& rotator : layouts) {
        expected += 1 + (rotator.entries.size() + 7) / 8;
    }
    // Checked before any read, so every later `byte(at)` stays inside `packed`.
    if (packed.size() != expected) {
        return fail("the position holds " + std::to_string(packed.size()) + " bytes, the level " +
                    std::to_string(expected));
    }
    // The copy brings along the layout, the moves and the free saws, none of which are in the key.
    ValueBoard board = start;
    const auto byte = [&](size_t at) { return static_cast<uint8_t>(packed[at]); };
    for (size_t i = 0; i < cells; ++i) {
        const uint8_t nibble = (i % 2 == 0 ? byte(i / 2) : byte(i / 2) >> 4) & 0x0f;
        if (i % 2 == 0 && i + 1 == cells && byte(i / 2) >> 4 != 0) {
            return fail("the last cell's byte has bits to spare set");
        }
        if (nibble > ValueBoard::kStuckDirection + 1) {
            return fail("cell " + std::to_string(i) + " holds an unknown tile");
        }
        ValueBoard::CellState& cell = board.cells_[i];
        // Nibbles are stored one up, so 0 becomes -1, which the carried tile check below takes as
        // no tile.
        cell.tile = static_cast<int8_t>(nibble - 1);
        cell.tileCarrier = ValueBoard::kFree;
        cell.tileEntry = 0;
        // Free saws never move; carried ones are placed by their rotators below.
        if (cell.saw != ValueBoard::kFreeSaw) cell.saw = ValueBoard::kNoSaw;
    }
    size_t at = (cells + 1) / 2;
    for (size_t r = 0; r < layouts.size(); ++r) {
        ValueBoard::RotatorState& state = board.rotators_[r];
        const std::string which = "the rotator in cell " + std::to_string(layouts[r].cell);
        const uint8_t turns = byte(at++);
        if (turns > 3) return fail(which + " has turned " + std::to_string(turns) + " times");
        state.turns = turns;
        const uint64_t was[2] = {state.held[0], state.held[1]};
        state.held[0] = state.held[1] = 0;
        const size_t entries = layouts[r].entries.size();
        for (size_t b = 0; b * 8 < entries; ++b) {
            state.held[b / 8] |= uint64_t{byte(at++)} << (b % 8 * 8);
        }
        // Bits may only be cleared relative to `start`; this also rejects bits set beyond the last
        // entry.
        if ((state.held[0] & ~was[0]) != 0 || (state.held[1] & ~was[1]) != 0) {
            return fail(which + " holds a piece it never had");
        }
        for (size_t e = 0; e < entries; ++e) {
            const auto entry = static_cast<int32_t>(e);
            if (!board.Holds(static_cast<int32_t>(r), entry)) {
                if (layouts[r].entries[e].piece == PieceKind::kSaw) {
                    return fail(which + " let go of a saw");
                }
                continue;
            }
            // Asked only once `turns` and `held` are restored, since where an arm points depends
            // on the turns.
            const int32_t cell = board.EntryCell(static_cast<int32_t>(r), entry);
            if (cell == kNoCell) return fail(which + " carries a piece off the grid");
            ValueBoard::CellState& target = board.cells_[static_cast<size_t>(cell)];
            if (layouts[r].entries[e].piece == PieceKind::kTile) {
                // The carrier test catches two entries claiming the same tile.
                if (target.tile < 0 || target.tileCarrier != ValueBoard::kFree) {
                    return fail(which + " carries a tile to cell " + std::to_string(cell) +
                                ", which holds none of its own");
                }
                target.tileCarrier = static_cast<uint8_t>(r + 1);
                target.tileEntry = static_cast<uint8_t>(e);
            } else {
                // Free saws kept from `start` count as well, not just those placed by earlier
                // rotators.
                if (target.saw != ValueBoard::kNoSaw) {
                    return fail(which + " carries a saw onto another");
                }
                // The same rotator has different codes in the two fields: rotator 0 is 1 in
                // `tileCarrier` and 2 here.
                target.saw = static_cast<uint8_t>(r + 2);
            }
        }
    }
    const int32_t standing = board.TileCount();
    const int32_t gone = start.TileCount() - standing;
    if (gone < 0) return fail("more tiles than the level has");
    // The counter is not in the key, so it is derived: 12 tiles at the start and 9 standing lower
    // it by 3.
    board.remainBlocks_ = start.remainBlocks_ - gone;
    // `*out` is written only after this last check, so a failure leaves the caller's board as it
    // was.
    if (std::string fault = board.CheckConsistency(); !fault.empty()) return fail(fault);
    *out = std::move(board);
    return true;
}

}  // namespace game::rules
