// The names the files of a library folder (--library) are shown with in
// the reports: the folder's own name, then the path of the file inside it,
// so that a report over several libraries says where each level came from.
// "/home/me/Libs/Main" shows its file Sub/a.txt as "Main/Sub/a.txt"; a
// folder named "." or ".." is called by the name of the folder it stands
// for. Two libraries of one name ("A/Lib" and "B/Lib") are told apart: the
// files of each are shown by their paths as found ("A/Lib/a.txt").
#ifndef SOKOTWIN_SEARCH_LIBRARY_NAMES_H_
#define SOKOTWIN_SEARCH_LIBRARY_NAMES_H_

#include <string>
#include <vector>

class LibraryNames {
 public:
  // folder: the library as given on the command line. "." and ".." are
  // resolved against the current folder here, once.
  explicit LibraryNames(const std::string& folder);

  // The name of a file that the walk of the library found at foundPath. A
  // library given as a file is shown by its own name; one given as a
  // pattern shows its files by their paths below the pattern's folder.
  std::string DisplayName(const std::string& foundPath) const;

 private:
  friend std::vector<LibraryNames> NamesOfLibraries(const std::vector<std::string>& folders);

  std::string path_;     // the folder as the walk names it: no trailing separator
  std::string ownName_;  // its last component, or "" for the root
  std::string parent_;   // what stands before its last component
  bool byPathAsGiven_ = false;  // another library has the same name
};

// The names of the libraries given (--library), in their order: those that
// share their own name with another library (not the same folder) show
// their files by the paths found.
std::vector<LibraryNames> NamesOfLibraries(const std::vector<std::string>& folders);

#endif  // SOKOTWIN_SEARCH_LIBRARY_NAMES_H_
