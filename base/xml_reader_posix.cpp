// ReadXmlFile on expat (see xml_reader.h). Expat reads UTF-8, UTF-16,
// ISO-8859-1 and US-ASCII itself; windows-1252 is given to it as a table.
// No external entity handler is set, so expat reads nothing but the file;
// the document type declaration is refused at its start.
#include <expat.h>

#include <vector>

#include "base/stream.h"
#include "base/xml_reader.h"

namespace {

// Block size of each file read, 64 KiB, so a read costs this buffer plus what expat keeps between
// blocks.
const int64_t kBlock = 64 * 1024;

// The code points of windows-1252 bytes 0x80-0x9F; the five bytes it
// leaves undefined keep their ISO-8859-1 code points.
const int kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// ASCII-only case-insensitive comparison that matches only when both names end together, e.g.
// "CP1252" matches "cp1252" but "cp12520" does not.
bool SameAsciiName(const XML_Char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char x = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a - 'A' + 'a') : *a;
    char y = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b - 'A' + 'a') : *b;
    if (x != y) return false;
  }
  return *a == 0 && *b == 0;
}

// Expat calls this for any encoding it does not know. Names other than windows-1252 or cp1252 get
// an error, so a file declaring KOI8-R ends as malformed. Each map entry is a code point, so every
// byte is one character and no convert function is needed.
int XMLCALL UnknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
  if (!SameAsciiName(name, "windows-1252") && !SameAsciiName(name, "cp1252")) {
    return XML_STATUS_ERROR;
  }
  // Start from ISO-8859-1, byte equals code point, then overwrite 0x80-0x9F, e.g. byte 0x80
  // becomes U+20AC and 0x81 stays U+0081.
  for (int b = 0; b < 256; ++b) info->map[b] = b;
  for (int b = 0x80; b < 0xA0; ++b) info->map[b] = kWindows1252High[b - 0x80];
  info->data = nullptr;
  info->convert = nullptr;
  info->release = nullptr;
  return XML_STATUS_OK;
}

// Reached by every callback through expat's user data. doctype tells Failed that the error is
// already filled in.
struct ParseState {
  XML_Parser parser;
  XmlHandler* handler;
  XmlProblem* error;
  bool doctype = false;
  std::vector<XmlAttribute> attributes;
};

void XMLCALL Start(void* data, const XML_Char* name, const XML_Char** attributes) {
  ParseState* state = static_cast<ParseState*>(data);
  // One vector is reused for every start tag, so the array handed on is refilled at the next start
  // tag.
  state->attributes.clear();
  // Expat passes name, value pairs ended by a null name.
  for (const XML_Char** a = attributes; a[0] != nullptr; a += 2) {
    state->attributes.push_back(XmlAttribute{a[0], a[1]});
  }
  state->handler->StartElement(name, state->attributes.data(), state->attributes.size(),
                                 static_cast<int64_t>(XML_GetCurrentLineNumber(state->parser)));
}

void XMLCALL End(void* data, const XML_Char* name) {
  static_cast<ParseState*>(data)->handler->EndElement(name);
}

void XMLCALL Characters(void* data, const XML_Char* text, int length) {
  static_cast<ParseState*>(data)->handler->Text(text, static_cast<size_t>(length));
}

// Runs at the start of the declaration, before any entity in it is declared. Expat counts columns
// from 0, hence the +1.
void XMLCALL Doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  ParseState* state = static_cast<ParseState*>(data);
  state->doctype = true;
  state->error->line = static_cast<int64_t>(XML_GetCurrentLineNumber(state->parser));
  state->error->column =
      static_cast<int64_t>(XML_GetCurrentColumnNumber(state->parser)) + 1;
  state->error->message = kXmlDoctypeRefused;
  // A stop that cannot be resumed makes the running XML_Parse fail, which leads to Failed.
  XML_StopParser(state->parser, XML_FALSE);
}

XmlOutcome Failed(ParseState* state) {
  if (!state->doctype) {
    state->error->line = static_cast<int64_t>(XML_GetCurrentLineNumber(state->parser));
    state->error->column =
        static_cast<int64_t>(XML_GetCurrentColumnNumber(state->parser)) + 1;
    state->error->message = XML_ErrorString(XML_GetErrorCode(state->parser));
  }
  return XmlOutcome::kMalformed;
}

}  // namespace

XmlOutcome ReadXmlFile(const char* path, XmlHandler* handler, XmlProblem* error) {
  VFileStream stream;
  if (!stream.Open(path, OpenRead | OpenWidePath | ShareRead)) return XmlOutcome::kCannotOpen;
  XML_Parser parser = XML_ParserCreate(nullptr);
  if (parser == nullptr) return XmlOutcome::kCannotOpen;
  ParseState state{parser, handler, error, false, {}};
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(parser, Start, End);
  XML_SetCharacterDataHandler(parser, Characters);
  XML_SetStartDoctypeDeclHandler(parser, Doctype);
  XML_SetUnknownEncodingHandler(parser, UnknownEncoding, nullptr);
  XmlOutcome outcome = XmlOutcome::kRead;
  std::vector<char> block(static_cast<size_t>(kBlock));
  for (;;) {
    const int64_t got = stream.Read(block.data(), kBlock);
    // A read of 0 or less ends the loop with a final empty XML_Parse, so a file cut short fails
    // there. For example, 100 KiB is read as 65536 bytes, then 36864, then 0.
    const bool last = got <= 0;
    const int count = got > 0 ? static_cast<int>(got) : 0;
    if (XML_Parse(parser, block.data(), count, last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
      outcome = Failed(&state);
      break;
    }
    if (last) break;
  }
  // Reached after both success and failure, so the parser is freed either way.
  XML_ParserFree(parser);
  stream.Close();
  return outcome;
}
