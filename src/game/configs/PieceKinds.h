#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

/// A tile's state besides its direction, as bits: the state a kind of tile starts in (its entry
/// below), what the value board keeps per cell, and what the board notation, the scene's tile and
/// its snapshot pass along as one value. A plain tile has no bits set; a kind of tile that has
/// some names them here and keeps them in the value board.
struct TileState {
    uint8_t bits = 0;
    friend bool operator==(const TileState&, const TileState&) = default;
};

/// What there is to know about one kind of thing in a cell of the board, in one place: the cell
/// itself, a tile, a saw, a rotator. The level record, its two JSON dialects, the board notation,
/// the scene's templates and the code that finds pieces by their tag all read their names here.
///
/// Besides this entry a kind has its record type (`TileComponent`, `NodeComponent`,
/// `RotatorComponent`) and list in `LevelData`, its bytes of `rules::ValueBoard`'s cell state
/// (and a `rules::PieceKind` when a rotator carries it), its rule functions and its scene
/// component; docs/adding-a-piece.md walks through them.
struct PieceKindInfo {
    /// The kind in words, as logs and tools name it.
    std::string_view name;
    /// The tag the scene gives its object, which taps and hands look for; empty for the cell.
    const char* sceneTag;
    /// The name of the object its template builds.
    const char* objectName;
    /// The key of its list in the level record, the same in both dialects; empty for the cell.
    std::string_view recordList;
    /// Its character in the board notation: a tile has one per direction code, "^<v>".
    std::string_view glyphs;
    /// How the notation marks it carried by a rotator: a tile's arrow is followed by it, a
    /// saw's glyph is replaced by it; 0 for a kind that is never carried.
    char carriedGlyph;
    /// Its sprite ids (Assets/Sprites/<id>.svg), the main one first; a tile's is a prefix,
    /// completed by the skin and the direction (content::TileSpriteId).
    std::array<const char*, 3> sprites;
    /// The state a tile of this kind starts in; empty for the other kinds.
    TileState tileState{};
};

/// The cell: its floor ("cell"), and the holder of whatever stands on it (`TileHolder`).
inline constexpr PieceKindInfo kCellKind{
    "cell", "", "Cell", "", ".", 0, {"cell", nullptr, nullptr}};
/// A tile: slides in its direction when tapped. Value board: `CellState::tile` (its
/// direction), `tileCarrier` and `tileEntry`.
inline constexpr PieceKindInfo kTileKind{
    "tile", "Tile", "Tile", "tiles", "^<v>", '*', {"tile_", nullptr, nullptr}};
/// A saw: cuts the tile that reaches it; its sprite is the spinning blade. Value board:
/// `CellState::saw`.
inline constexpr PieceKindInfo kSawKind{
    "saw", "Saw", "Saw", "saws", "S", 's', {"saw_blade", nullptr, nullptr}};
/// A rotator: turns its arms and what they carry when tapped. Sprites: the hub, one arm segment
/// (one cell long, drawn along the arm), the refusal ring. Value board: the layout's `rotatorAt`
/// and a `RotatorState`.
inline constexpr PieceKindInfo kRotatorKind{"rotator",
                                            "Rotator",
                                            "Rotator",
                                            "rotators",
                                            "R",
                                            0,
                                            {"rotator_hub", "rotator_arm", "rotator_wrong"}};

/// Every kind, the cell first.
inline constexpr std::array<const PieceKindInfo*, 4> kPieceKinds{&kCellKind, &kTileKind, &kSawKind,
                                                                 &kRotatorKind};

/// The scene tags, for `GameObject::SetTag` and `CompareTag`.
inline constexpr const char* kTileTag = kTileKind.sceneTag;
inline constexpr const char* kSawTag = kSawKind.sceneTag;
inline constexpr const char* kRotatorTag = kRotatorKind.sceneTag;

}  // namespace game
