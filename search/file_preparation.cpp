// Reading and examining a file ahead of the run (see file_preparation.h).
#include "search/file_preparation.h"

#include <cstdint>


// A manPos of 0 or below fails, so a level whose man was not found stays out, as does one marked
// tooLarge.
bool IsAdmitted(const c_SokobanLevel& level) { return !level.tooLarge && level.manPos > 0; }

namespace {

void PrepareLevel(const c_SokobanLevel& level, const Preparation& preparation,
                  GeometryWorkspace* workspace, PreparedLevel* prepared) {
  if (!IsAdmitted(level)) return;
  prepared->exam = Examine(level, preparation.geometry, false, workspace);
  // The second, man-ignored examination runs only with -m and only when the first examination
  // moved the man; manlessExamined marks that manless is set.
  if (preparation.manlessToo && prepared->exam.manMoved) {
    prepared->manlessExamined = true;
    prepared->manless = Examine(level, preparation.geometry, true, workspace);
  }
}

}  // namespace

PreparedFile PrepareFile(const std::string& path, const Preparation& preparation,
                         GeometryWorkspace* workspace) {
  PreparedFile file;
  SourceReading reading = preparation.source->Read(path, preparation.dumpText);
  if (!reading.opened) return file;
  file.opened = true;
  std::unique_ptr<c_SokobanCollection> collection = std::move(reading.collection);
  // A skipped collection leaves levels empty. Otherwise there is one entry per slot, which stays
  // default when the slot is null or its level is not admitted.
  if (!collection->skipped) {
    file.levels.resize(collection->levels.Count());
    for (uint32_t i = 0; i < collection->levels.Count(); ++i) {
      const c_SokobanLevel* level = collection->LevelAt(i);
      if (level != nullptr) PrepareLevel(*level, preparation, workspace, &file.levels[i]);
    }
  }
  // The collection moves into the file only after the loop, which reads it through the local
  // pointer.
  file.collection = std::move(collection);
  file.texts = std::move(reading.texts);
  return file;
}
