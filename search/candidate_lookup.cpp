// The lookup of equal forms (see candidate_lookup.h).
#include "search/candidate_lookup.h"

void EqualFormLookup::Start(const LevelKey& entry, const IndexScope& scope) {
  entry_ = &entry;
  scope_ = &scope;
  cursor_ = 0;
  stage_ = Stage::kFirst;
}

Candidate EqualFormLookup::Next() {
  Candidate found;
  switch (stage_) {
    case Stage::kFirst:
      found.entry = scope_->sorted.FindFirstEqual(*entry_, &cursor_);
      stage_ = Stage::kRun;
      if (found.entry == nullptr) {
        // The man-less index is only searched when the run is empty, and
        // gives its oldest equal entry alone.
        found.entry = scope_->manless.FindFirstEqual(*entry_, &cursor_);
        found.fromManless = true;
        stage_ = Stage::kDone;
      }
      break;
    case Stage::kRun:
      found.entry = scope_->sorted.NextEqual(&cursor_);
      if (found.entry == nullptr) stage_ = Stage::kDone;
      break;
    case Stage::kDone:
      break;
  }
  return found;
}
