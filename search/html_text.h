// Text of the level files, the file names and the command line made safe
// for an HTML page, as element content and as a quoted attribute value:
// the characters that mean something in markup (& < > " ') as character
// references, and bytes that are not valid UTF-8, as well as control
// characters HTML does not allow, as U+FFFD. Whatever the bytes, the
// result is valid UTF-8 and can end no element or attribute.
#ifndef SOKOTWIN_SEARCH_HTML_TEXT_H_
#define SOKOTWIN_SEARCH_HTML_TEXT_H_

#include <cstddef>
#include <string>

// Appends length bytes of text, made safe.
void AppendHtmlText(const char* text, size_t length, std::string* out);
void AppendHtmlText(const std::string& text, std::string* out);

#endif  // SOKOTWIN_SEARCH_HTML_TEXT_H_
