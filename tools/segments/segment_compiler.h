#pragma once

#include "segments/generator_lines.h"
#include "segments/item_lines.h"
#include "track/segments/segment.h"

namespace vallundo {

using Patterns = std::map<std::string, const Line*, std::less<>>;

/// What all segments share.
struct SegmentLibrary {
    Patterns SharedPatterns;
    /// For each item id, whether it can be in a rider's way.
    std::map<std::string, bool, std::less<>> Items;
};

/// Turns one source into a segment. The source form is described in docs/content.md.
class SegmentCompiler {
public:
    /// `segmentName` is the path below art/segments/, without the extension; its folders choose the style and rules.
    SegmentCompiler(const SegmentLibrary& segmentLibrary, const std::filesystem::path& segmentName);

    Result<std::shared_ptr<SegmentSequence>> Compile(const std::vector<Line>& source);

private:
    using Command = void (SegmentCompiler::*)(LineReader&);

    Status Run(const std::vector<Line>& lines, Variables& scope);
    Status RunLine(const Line& line, Variables& scope);
    Status RunRepeat(LineReader& line);
    Status RunPick(LineReader& line);
    Status RunPattern(const Line& pattern, LineReader& call);
    Status RunGenerate(LineReader& line);

    void AddStretch(Ground floor, LineReader& line);
    void SetStyle(LineReader& line);
    void StartChunk(LineReader&) { nextStretch.StartsChunk = true; }
    void MakeFlippable(LineReader&) { segment->flippable = true; }
    void KeepTraps(LineReader&) { segment->allowRemoveTraps = false; }
    void MakeBare(LineReader&) { dressed = false; }
    void StartSet(LineReader&) { sets.emplace_back(); }
    void SetStart(LineReader& line);
    void AddRail(LineReader& line);
    void AddItems(LineReader& line);
    void AddLighting(LineReader& line);
    /// The chunks from the one at `ALONG` to the one at its `to=`, which belong to none of the sets.
    std::vector<Course::Piece> ChunksOf(LineReader& line);
    std::string ItemIdOf(std::string_view word, LineReader& line) const;
    void Keep(const PlacedItem& item);

    /// Once; the first line that needs the shape ends it.
    Status LayCourse();
    Status Dress();
    Status PlaceStarts();
    std::optional<Vec2> FindClearStart(const Course::Piece& piece) const;
    Status CheckLength() const;

    const SegmentLibrary& library;
    std::filesystem::path name;
    Patterns patterns;
    RandomSource dice;
    Variables labels;  ///< Of stretches; seen everywhere.
    int depth = 0;

    std::vector<Stretch> stretches;
    Stretch nextStretch;  ///< What carries over from line to line.
    float length = 0.0f;
    std::optional<Course> course;
    bool dressed = true;

    std::shared_ptr<SegmentSequence> segment = std::make_shared<SegmentSequence>();
    std::vector<SegmentItemsSet> sets{1};  ///< The universal one first. Items go to the last.
    std::vector<PlacedItem> obstacles;
    std::map<int, Vec3> starts;  ///< Those given by hand, by chunk, in the segment's space.
};

}  // namespace vallundo
