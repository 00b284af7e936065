// RunConfig: everything the command line chose for one run. The search
// reads the SearchSettings part; what only the front end needs (the
// collection folder or the library folders, the dump file name, where the
// JSON report goes, which compare options were seen and whether --help or
// --version asked for a text instead of a run) is added here.
#ifndef SOKOTWIN_APP_RUN_CONFIG_H_
#define SOKOTWIN_APP_RUN_CONFIG_H_

#include <vector>

#include "base/vstring.h"
#include "search/search_settings.h"

// The folder read by the collection pass when no -c names another one.
extern const char kDefaultCollectionFolder[];
// -c! : the collection pass is skipped.
extern const char kNoCollectionFolder[];
// --json=- : the JSON report goes to standard output.
extern const char kStandardOutputName[];
// --threads=N takes N from 1 to this.
extern const int kMaxThreads;

// --help and --version: the program prints a text and ends instead of
// running.
enum class InfoRequest { kNone, kHelp, kVersion };

struct RunConfig : SearchSettings {
  RunConfig();

  VString collectionFolder;  // "!" skips the collection pass
  bool collectionFolderGiven = false;  // -cFolderName or -c!
  // --library, in the order given: read in place of the collection folder.
  std::vector<VString> libraryFolders;
  VString dumpFileName;      // empty: no dump file
  VString jsonName;          // --json: empty none, "-" standard output, else a file
  VString htmlName;          // --html: empty none, else a file
  // --threads: the threads that read and examine files (the run's own one
  // included); by default one per core of the machine.
  int threads;

  // -E, -T and -i exclude each other; the first scan only notes them and
  // the checks decide compareMode once every option was seen.
  bool emptyOnlyGiven = false;    // -E
  bool targetsOnlyGiven = false;  // -T
  bool innerWallsGiven = false;   // -i

  InfoRequest infoRequest = InfoRequest::kNone;

  bool SkipsCollectionPass() const { return collectionFolder.Equals(kNoCollectionFolder); }
  bool WritesJson() const { return !jsonName.IsEmpty(); }
  bool WritesHtml() const { return !htmlName.IsEmpty(); }
  // --json=- : the JSON report takes standard output, the text report
  // keeps only what it writes to standard error.
  bool JsonReplacesText() const { return jsonName.Equals(kStandardOutputName); }
};

#endif  // SOKOTWIN_APP_RUN_CONFIG_H_
