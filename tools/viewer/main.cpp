/*
 * Draws models and templates offscreen and writes the pictures as one PNG sheet. The command line
 * fills the options, and MakeSheet starts the engine, then shows the subjects one after another in
 * a single studio. Each is photographed at rest or, if clips are given, in poses sampled from
 * them. The pictures gather in one list, in the order taken, and LayOut sets them out in rows.
 */
#include <CLI/CLI.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "engine/runtime/engine.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "viewer/studio.h"

namespace vallundo {
namespace {

// Shows in the gutters and in the places that the last row leaves empty.
constexpr Color32 SHEET_COLOR{20, 33, 61, 255};
constexpr int GUTTER = 2;

struct ViewerOptions {
    std::string SheetFile;
    std::vector<std::string> Subjects;
    std::vector<float> Angles{30.0f};
    float Pitch = 15.0f;
    std::vector<std::string> Clips;
    std::vector<float> Phases{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    std::string Skin;
    float Wait = 0.0f;
    bool ZUp = false;
    int Columns = 5;
    int CellWidth = 360;
};

void Declare(CLI::App& app, ViewerOptions& options) {
    // Has to come first, as options take these defaults over when they are added. The delimiter
    // allows lists such as `--angles 0,90,180`, and the captured defaults appear in the help.
    app.option_defaults()->always_capture_default()->delimiter(',');
    app.add_option("sheet", options.SheetFile, "The PNG file to write")->required();
    app.add_option("subjects", options.Subjects, "Templates, models or folders of them: Models/Scenery")->required();
    app.add_option("--angles", options.Angles, "Degrees round each subject; 0 looks along +z, as the rider does");
    app.add_option("--pitch", options.Pitch, "Degrees to look down");
    app.add_option("--clips", options.Clips, "Clips to pose each subject by: Models/Characters/body_clips:jump");
    app.add_option("--phases", options.Phases, "Where to sample each clip, from 0 to 1");
    app.add_option("--skin", options.Skin, "A texture for materials that lack one: Character/Texture/Avatar/Pimo");
    app.add_option("--wait", options.Wait, "Seconds for which particles run first");
    app.add_flag("--z-up", options.ZUp, "Stand up models that are stored with +z as their top");
    // The lower limit also keeps LayOut from dividing by zero.
    app.add_option("--columns", options.Columns, "Pictures in a row")->check(CLI::Range(1, 32));
    app.add_option("--cell", options.CellWidth, "Pixels across one picture")->check(CLI::Range(64, 2048));
}

/// A folder stands for all the models and templates in and below it.
std::vector<std::string> Expand(const std::vector<std::string>& subjects) {
    // A subject under which nothing is found is kept as the path of a single template or model,
    // and loading it tells whether it exists. A model that is named twice, say by itself and by
    // its folder, is drawn twice.
    std::vector<std::string> paths;
    for (const std::string& subject : subjects) {
        const std::size_t countBefore = paths.size();
        for (const std::string_view extension : {".glb", ".json"}) {
            std::ranges::copy(Resources::ListDeep(subject, extension), std::back_inserter(paths));
        }
        if (paths.size() == countBefore) {
            paths.push_back(subject);
        }
    }
    return paths;
}

void PhotographAtRest(Studio& studio, const std::string& name, const ViewerOptions& options,
                      std::vector<Texture>& cells) {
    // Measured once, so that the pictures from all angles share one frame.
    const Bounds box = studio.SubjectBounds();
    const std::string caption =
        fmt::format("{}  {:.1f} x {:.1f} x {:.1f}", name, box.Size().x, box.Size().y, box.Size().z);
    for (const float angle : options.Angles) {
        cells.push_back(studio.Photograph(box, angle, options.Pitch, caption));
    }
}

void PhotographClip(Studio& studio, const AnimationClip& clip, const ViewerOptions& options,
                    std::vector<Texture>& cells) {
    // One frame for all the poses, so that their movement shows.
    std::optional<Bounds> box;
    // A first pass through the poses just to measure them; the pictures follow in a second.
    for (const float phase : options.Phases) {
        studio.Pose(clip, phase);
        // The first pose supplies the box, and later ones can only widen it.
        box = box.value_or(studio.SubjectBounds());
        box->Encapsulate(studio.SubjectBounds());
    }
    // Angles are the outer loop, so with the default five phases and five columns a row shows one
    // clip from one angle.
    for (const float angle : options.Angles) {
        for (const float phase : options.Phases) {
            studio.Pose(clip, phase);
            // A phase is a share of the clip's length: 0.25 of a clip of 2 s is captioned 0.50 s.
            const std::string caption = fmt::format("{}  {:.2f} s", clip.Name, phase * clip.Length);
            cells.push_back(studio.Photograph(*box, angle, options.Pitch, caption));
        }
    }
}

// Needs at least one cell, and takes the size of the first for all of them.
Texture LayOut(const std::vector<Texture>& cells, int mostColumns) {
    const int columns = std::min(mostColumns, Count(cells));
    // Rounds up: 7 cells in 5 columns make (7 + 4) / 5 = 2 rows.
    const int rows = (Count(cells) + columns - 1) / columns;
    const int stepX = cells.front().Width() + GUTTER;
    const int stepY = cells.front().Height() + GUTTER;
    Texture sheet(columns * stepX, rows * stepY, SHEET_COLOR);
    for (int i = 0; i < Count(cells); ++i) {
        for (int y = 0; y < cells[i].Height(); ++y) {
            for (int x = 0; x < cells[i].Width(); ++x) {
                // The first row of cells gets the greatest y, and the last row starts at 0. With 7
                // cells of 360 by 270 in 5 columns, cell 0 begins at (0, 272) and cell 6 at (362,
                // 0).
                sheet.SetPixel(i % columns * stepX + x, (rows - 1 - i / columns) * stepY + y, cells[i].Pixel(x, y));
            }
        }
    }
    return sheet;
}

Status MakeSheet(const ViewerOptions& options) {
    // Pictures are four wide to three high: the default width of 360 gives a height of 270.
    const WindowOptions display{.Width = options.CellWidth, .Height = options.CellWidth * 3 / 4, .Offscreen = true};
    // Kept in a local until the sheet is saved, since the studio and its pictures depend on a
    // running engine.
    const Result<std::unique_ptr<Engine>> engine = Engine::Start({.Display = display, .Developer = true});
    if (!engine) {
        return engine.Error();
    }
    Studio& studio = CreateObject("Studio").AddComponent<Studio>();
    std::vector<Texture> cells;
    for (const std::string& path : Expand(options.Subjects)) {
        const Result<SceneObject*> original = Templates::Load(path);
        if (!original) {
            // The first subject or clip that cannot be loaded ends the run, and no sheet is
            // written, not even with the pictures taken so far.
            return original.Error();
        }
        // The turn of -90 degrees about x brings a model's +z to the top.
        studio.Show(**original, options.ZUp ? Euler(-90.0f, 0.0f, 0.0f) : NO_ROTATION);
        if (!options.Skin.empty()) {
            studio.Dress(Texture::Load(options.Skin));
        }
        // Comes after the subject is shown and before its first picture, so that particles have
        // had time to spread.
        studio.Wait(options.Wait);
        // Clips replace the picture at rest; they do not add to it.
        if (options.Clips.empty()) {
            PhotographAtRest(studio, (*original)->Name(), options, cells);
        }
        for (const std::string& clipPath : options.Clips) {
            const std::shared_ptr<AnimationClip> clip = AnimationClip::Load(clipPath);
            if (!clip) {
                return Fail("The clip '{}' cannot be shown", clipPath);
            }
            PhotographClip(studio, *clip, options, cells);
        }
    }
    return LayOut(cells, options.Columns).SavePng(options.SheetFile);
}

}  // namespace
}  // namespace vallundo

int main(int argc, char** argv) {
    using namespace vallundo;
    CLI::App app("Draws templates, models and clips into a contact sheet, with the game's own renderer.");
    ViewerOptions options;
    Declare(app, options);
    // This macro returns from main by itself after a bad argument or `--help`, so no engine is
    // started then.
    CLI11_PARSE(app, argc, argv);
    const Status status = MakeSheet(options);
    if (!status) {
        Log::Error("{}", status.Error().Message);
    }
    // The exit code tells a calling script whether the sheet was written.
    return status ? EXIT_SUCCESS : EXIT_FAILURE;
}
