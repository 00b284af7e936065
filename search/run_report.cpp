// The names of the reasons a level is invalid (see run_report.h).
#include "search/run_report.h"

const char* InvalidityName(Invalidity invalidity) {
  switch (invalidity) {
    case Invalidity::kTooLarge:
      return "too_large";
    case Invalidity::kNoMan:
      return "no_man";
    case Invalidity::kBoxesTargets:
      return "boxes_not_targets";
    case Invalidity::kNotClosed:
      return "not_closed";
    case Invalidity::kNone:
      break;
  }
  return nullptr;
}
