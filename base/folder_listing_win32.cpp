// Folder listing on Windows (see folder_listing.h): FindFirstFileExW,
// FindNextFileW and FindClose on the path converted with Utf8ToUtf16; hidden
// and system entries by their attributes; Windows' wildcard rules (case does
// not matter, a pattern ending in ".*" also matches names without a dot);
// the entries of a folder sorted by CompareStringOrdinal ignoring case, the
// order NTFS gives them, so that every file system gives the same one; the
// identity of an entry from its volume serial number and file index.
#include "base/folder_listing.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/vstring.h"
#include "base/wildcard.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

LPCWSTR Wide(const std::u16string& text) { return reinterpret_cast<LPCWSTR>(text.c_str()); }

std::u16string ToWide(const std::string& text) {
  std::u16string wide;
  Utf8ToUtf16(text.c_str(), &wide);
  return wide;
}

std::string ToUtf8(const std::u16string& wide) {
  VString text;
  text.AssignUtf16(reinterpret_cast<const uint16_t*>(wide.c_str()), 0, 0);
  return std::string(text.Text(), text.Length());
}

bool SameIgnoringCase(const char16_t* a, int aLength, const char16_t* b, int bLength) {
  return CompareStringOrdinal(reinterpret_cast<LPCWCH>(a), aLength,
                              reinterpret_cast<LPCWCH>(b), bLength, TRUE) == CSTR_EQUAL;
}

bool OrderedIgnoringCase(const std::u16string& a, const std::u16string& b) {
  return CompareStringOrdinal(Wide(a), static_cast<int>(a.size()), Wide(b),
                              static_cast<int>(b.size()), TRUE) == CSTR_LESS_THAN;
}

bool MatchesWindowsWildcards(const std::u16string& name, const std::u16string& pattern) {
  return MatchWildcardsDotStar(name.c_str(), pattern.c_str(), [](char16_t a, char16_t b) {
    return SameIgnoringCase(&a, 1, &b, 1);
  });
}

bool HasWildcard(const std::string& text) {
  return text.find_first_of("*?") != std::string::npos;
}

// The characters that Windows' find functions take as wildcards of their
// own besides '*' and '?'; no name can hold them.
bool HasSystemWildcard(const std::string& text) {
  return text.find_first_of("<>\"") != std::string::npos;
}

// Volume serial number, file index and size of what path names, links
// followed.
void DescribeTarget(const std::u16string& path, FolderEntry* entry) {
  HANDLE file = CreateFileW(Wide(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const intptr_t handle = reinterpret_cast<intptr_t>(file);
  entry->identity = platform::IdentityOf(handle);
  int64_t size = 0;
  int error = 0;
  if (!entry->folder && platform::GetFileSize(handle, &size, &error) && size > 0) {
    entry->size = static_cast<uint64_t>(size);
  }
  CloseHandle(file);
}

struct Found {
  std::u16string name;
  DWORD attributes = 0;
};

void Describe(FolderEntry* entry, DWORD attributes, const std::u16string& widePath) {
  entry->folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  entry->hidden = (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
  entry->system = (attributes & FILE_ATTRIBUTE_SYSTEM) != 0;
  DescribeTarget(widePath, entry);
}

// Every entry FindFirstFileExW gives for pattern.
bool FindAll(const std::u16string& pattern, std::vector<Found>* found) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileExW(Wide(pattern), FindExInfoBasic, &data, FindExSearchNameMatch,
                                 nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return false;
  do {
    Found entry;
    entry.name = reinterpret_cast<const char16_t*>(data.cFileName);
    entry.attributes = data.dwFileAttributes;
    found->push_back(entry);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return true;
}

// The entries of the folder prefix names that match pattern, sorted.
bool ListPattern(const std::string& prefix, const std::string& pattern,
                 FolderListing* listing) {
  const std::u16string widePrefix = ToWide(prefix);
  const std::u16string widePattern = ToWide(pattern);
  std::vector<Found> found;
  if (!FindAll(widePrefix + u"*", &found)) return false;
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return OrderedIgnoringCase(a.name, b.name);
  });
  for (const Found& one : found) {
    if (!MatchesWindowsWildcards(one.name, widePattern)) continue;
    FolderEntry entry;
    const std::u16string widePath = widePrefix + one.name;
    entry.name = ToUtf8(one.name);
    entry.path = ToUtf8(widePath);
    Describe(&entry, one.attributes, widePath);
    listing->entries.push_back(entry);
  }
  return !listing->entries.empty();
}

// The one entry a path without wildcards names, with the name the folder
// holds it under. mustBeFolder: the path was given with a trailing separator.
bool ListNamed(const std::string& path, const std::string& prefix, const std::string& last,
               bool mustBeFolder, FolderListing* listing) {
  const std::u16string widePath = ToWide(path);
  std::vector<Found> found;
  FolderEntry entry;
  DWORD attributes = 0;
  // A root, "." and ".." are no entry that a find function gives by name.
  bool plain = !last.empty() && last != "." && last != "..";
  if (plain && FindAll(widePath, &found) && found.size() == 1) {
    entry.name = ToUtf8(found[0].name);
    entry.path = ToUtf8(ToWide(prefix) + found[0].name);
    attributes = found[0].attributes;
  } else {
    attributes = GetFileAttributesW(Wide(widePath));
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    entry.name = last.empty() ? path : last;
    entry.path = path;
  }
  Describe(&entry, attributes, widePath);
  if (mustBeFolder && !entry.folder) return false;
  listing->named = true;
  listing->entries.push_back(entry);
  return true;
}

// A root: "C:\", "C:", "\" or "/": what is left when nothing may be cut.
bool IsRoot(const std::string& text) {
  if (text.size() == 1) return IsSeparator(text[0]);
  if (text.size() == 2) return text[1] == ':';
  return text.size() == 3 && text[1] == ':' && IsSeparator(text[2]);
}

}  // namespace

bool ListFolderEntries(const char* path, FolderListing* listing) {
  listing->named = false;
  listing->entries.clear();
  std::string text = path != nullptr ? path : "";
  if (text.empty()) return false;

  // "levels\" names the folder levels; a root keeps its separator.
  bool trailingSeparator = IsSeparator(text.back());
  while (!IsRoot(text) && text.size() > 1 && IsSeparator(text.back())) text.pop_back();

  // The prefix ends with the last '\', '/' or ':'.
  size_t cut = text.find_last_of("\\/:");
  std::string prefix = cut == std::string::npos ? "" : text.substr(0, cut + 1);
  std::string last = cut == std::string::npos ? text : text.substr(cut + 1);
  if (HasSystemWildcard(last)) return false;
  if (trailingSeparator || IsRoot(text) || !HasWildcard(last)) {
    return ListNamed(text, prefix, last, trailingSeparator, listing);
  }
  return ListPattern(prefix, last, listing);
}

std::string CurrentFolder() {
  DWORD size = GetCurrentDirectoryW(0, nullptr);
  while (size > 0) {
    std::u16string buffer(size, u'\0');
    DWORD got = GetCurrentDirectoryW(size, reinterpret_cast<LPWSTR>(&buffer[0]));
    if (got == 0) break;
    if (got < size) {  // it fitted: got is the length without the zero
      buffer.resize(got);
      return ToUtf8(buffer);
    }
    size = got;  // the folder changed and grew: try again with its size
  }
  return std::string();
}
