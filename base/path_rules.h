// How the walk forms and shows paths, by the rules of the platform it runs
// on: the pattern that lists a folder's entries, the name a file of the
// collection pass is shown with, a found path made absolute, and the folder
// name given with -c without a trailing separator that means nothing. One
// implementation per platform (path_rules_posix.cpp, path_rules_win32.cpp).
#ifndef SOKOTWIN_BASE_PATH_RULES_H_
#define SOKOTWIN_BASE_PATH_RULES_H_

#include <cstddef>
#include <string>

// The pattern that lists every entry of the folder at folderPath: "dir/*"
// on POSIX, "dir\*.*" on Windows; a path that already ends in a separator
// gets only the wildcards.
std::string FolderPattern(const std::string& folderPath);

// The name a file of the collection pass is shown with: the found path
// without its first folder ("Collections/Sub/a.txt" shows as "Sub/a.txt"),
// unless the path is absolute or too short to have one.
std::string CollectionDisplayName(const std::string& foundPath);

// The found path made absolute with the current folder and one separator;
// an absolute path is kept as it is.
std::string AbsolutePath(const std::string& foundPath);

// Whether c separates the components of a path: '/' on POSIX, '\' or '/'
// on Windows.
bool IsPathSeparator(char c);

// Where the last component of path begins: after its last separator, and
// on Windows also after the ':' of a drive ("Z:Collections" names the
// folder Collections of drive Z's current folder); 0 when nothing stands
// before it.
size_t LastComponentStart(const std::string& path);

// The collection folder name as -c gives it, with one trailing separator
// removed where it means nothing: a root, a lone separator and a name
// ending in two separators keep theirs.
std::string CollectionFolderName(const std::string& folder);

#endif  // SOKOTWIN_BASE_PATH_RULES_H_
