// Fuzz target: every level parsed from arbitrary bytes is normalized and
// keyed under every compare and strip mode, with and without its man, the
// man-reachability services are asked about its cells, and its identity is
// made.
#include "fuzz/fuzz_input_file.h"
#include "geometry/examine.h"
#include "geometry/level_identity.h"
#include "geometry/man_distance.h"
#include "levels/collection_reader.h"

namespace {

void KeyEveryMode(const char* path) {
  static const CompareMode kCompareModes[] = {CompareMode::kDefault, CompareMode::kEmptySpaces,
                                              CompareMode::kTargetsOnly,
                                              CompareMode::kInternalWallsOff};
  static const StripMode kStripModes[] = {StripMode::kNone, StripMode::kBoxes,
                                          StripMode::kBoxesAndTargets};
  c_SokobanCollection collection;
  if (!ReadCollection(&collection, path)) return;
  GeometryWorkspace workspace;
  for (CompareMode compareMode : kCompareModes) {
    for (StripMode stripMode : kStripModes) {
      GeometryOptions options;
      options.compareMode = compareMode;
      options.stripMode = stripMode;
      // The pictures of both kinds, so that the drawing meets every grid too.
      options.cleanedPrint =
          stripMode == StripMode::kBoxes ? Picture::kPlain : Picture::kAddedWallsMarked;
      options.normalizedPrint =
          stripMode == StripMode::kBoxesAndTargets ? Picture::kPlain : Picture::kAddedWallsMarked;
      for (uint32_t i = 0; i < collection.levels.Count(); ++i) {
        const c_SokobanLevel* level = collection.LevelAt(i);
        if (level == nullptr || level->manPos <= 0) continue;
        // A level with a man has an identity of 16 digits, or none (several
        // men, not closed), whatever its mode.
        const size_t identityLength = LevelIdentity(*level).size();
        if (identityLength != 16 && identityLength != 0) __builtin_trap();
        if (identityLength == 0 && !level->severalMen && IdentityBoard(*level, true).empty()) {
          __builtin_trap();
        }
        const Examination exam = Examine(*level, options, false, &workspace);
        const CanonicalForm& form = exam.form;
        int32_t cells = level->width * level->height;
        int32_t mapped = KeyPositionToGrid(form.normManPos < 0 ? 0 : form.normManPos,
                                           form.normWidth, form.normHeight, *level,
                                           exam.placement);
        // The canonical grid is the trimmed level turned: it holds no more
        // cells, and its man maps back onto the level's man unless cleaning
        // moved him (or the targets-only mode trimmed him away).
        if (static_cast<int64_t>(form.normWidth) * form.normHeight > cells) __builtin_trap();
        if (compareMode != CompareMode::kTargetsOnly && !exam.manMoved &&
            mapped != level->manPos) {
          __builtin_trap();
        }
        if (CompareCanonicalForms(form, form) != 0) __builtin_trap();
        ManDistance(*level, level->manPos, mapped, &workspace);
        ManDistance(*level, level->manPos, cells - 1, &workspace);
        const Examination manless = Examine(*level, options, true, &workspace);
        // Ignoring the man changes nothing but the man in modes without
        // cleaning, and draws nothing.
        if (CompareCanonicalForms(form, manless.form) != 0 &&
            (compareMode == CompareMode::kEmptySpaces ||
             compareMode == CompareMode::kTargetsOnly)) {
          __builtin_trap();
        }
        if (!manless.pictures.empty()) __builtin_trap();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceStandardOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;  // large grids only slow the search down
  KeyEveryMode(WriteFuzzInput(data, size));
  return 0;
}
