/*
 * Reads the optional idea name out of a level file's JSON, and splices one into the text written
 * for a level.
 */
#include "LevelIdeas.h"

#include "LevelJson.h"
#include "engine/io/JsonValue.h"
#include "engine/io/TextFile.h"

namespace levels {

std::string ReadIdea(const std::string& path) {
    // Through the bounded reader, as every file the tools read.
    std::string text;
    if (!engine::TextFile::ReadAll(path, &text, nullptr)) return "";
    const engine::JsonParseResult parsed = engine::JsonValue::Parse(text);
    return parsed.ok ? parsed.value["idea"].AsString() : "";
}

std::string LevelFileJsonWithIdea(const game::LevelData& level, const std::string& idea) {
    std::string text = LevelFileJson(level);
    if (idea.empty()) return text;
    const size_t open = text.find('{');
    if (open == std::string::npos) return text;
    // The added entry ends in a comma because the record's own entries follow it, unchanged, after
    // the opening brace.
    return text.substr(0, open + 1) + "\n  \"idea\": \"" + idea + "\"," + text.substr(open + 1);
}

}  // namespace levels
