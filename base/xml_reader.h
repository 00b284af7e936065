// ReadXmlFile: a streaming XML reader behind one interface, the platform's
// own parser under it (expat on Linux, XmlLite on Windows). The file is
// read in blocks and handed on as events (start tag with its attributes,
// text, end tag) as the parser finds them: nothing is held as a tree, so a
// file of any size costs the memory of its largest text.
//
// Everything reaches the handler as UTF-8, whatever the file's encoding:
// UTF-8, UTF-16 (with byte-order mark), ISO-8859-1, US-ASCII and
// windows-1252, as its XML declaration says.
//
// Hostile files: a document type declaration is refused where it begins,
// so no entity is ever declared or expanded and no external entity or DTD
// is fetched or read; a malformed or truncated file ends the reading with
// the line and column where the parser stopped and its message. Events
// before that point have been handed on.
#ifndef SOKOTWIN_BASE_XML_READER_H_
#define SOKOTWIN_BASE_XML_READER_H_

#include <cstddef>
#include <cstdint>
#include <string>

struct XmlAttribute {
  const char* name;
  const char* value;
};

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // line: the line of the start tag, from 1.
  virtual void StartElement(const char* name, const XmlAttribute* attributes, size_t count,
                            int64_t line) = 0;
  virtual void EndElement(const char* name) = 0;
  // Text of the element open now; one text may come in several pieces.
  virtual void Text(const char* text, size_t length) = 0;
};

enum class XmlOutcome {
  kRead,
  kCannotOpen,
  kMalformed,  // the error says where and why
};

struct XmlProblem {
  int64_t line = 0;    // from 1
  int64_t column = 0;  // from 1
  std::string message;
};

// The message for a document type declaration, the same on every platform.
extern const char kXmlDoctypeRefused[];

// Reads the file at path (UTF-8), telling handler what it finds.
XmlOutcome ReadXmlFile(const char* path, XmlHandler* handler, XmlProblem* error);

#endif  // SOKOTWIN_BASE_XML_READER_H_
