#include "game/rules/PositionKey.h"

#include <cstdint>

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
    size_t Value() const { return static_cast<size_t>(h_ ^ (h_ >> 29)); }

private:
    uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

size_t PositionKey::PositionHash(const ValueBoard& board) {
    Fnv fnv;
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
    if (cells % 2 != 0) buffer[size++] = static_cast<char>(cell[cells - 1].KeyNibble());
    for (size_t r = 0; r < board.rotators_.size(); ++r) {
        const ValueBoard::RotatorState& state = board.rotators_[r];
        buffer[size++] = static_cast<char>(state.turns);
        const size_t entries = board.layout_->rotators[r].entries.size();
        for (size_t byte = 0; byte * 8 < entries; ++byte) {
            buffer[size++] = static_cast<char>(state.held[byte / 8] >> (byte % 8 * 8));
        }
    }
    out->assign(buffer, size);
}

}  // namespace game::rules
