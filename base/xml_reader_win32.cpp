// ReadXmlFile on XmlLite (see xml_reader.h), the parser Windows has. MinGW
// has its header but no import library, so CreateXmlReader is taken from
// xmllite.dll at run time, from the system folder only (a copy of the DLL
// beside the program or in the current folder is never loaded).
//
// XmlLite reads UTF-8 and UTF-16 itself but refuses single-byte encodings.
// The file reaches it through a stream of our own: when the declaration
// names ISO-8859-1, US-ASCII or windows-1252, the stream hands on UTF-8,
// and the declaration with the name UTF-8, padded with blanks to the same
// length, so lines and columns stay those of the file. DTD processing is
// left at XmlLite's default, prohibited: a document type declaration is an
// error, reported with the same message as on other platforms.
#include <windows.h>
#include <objidl.h>
#include <xmllite.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/stream.h"
#include "base/xml_reader.h"

namespace {

using CreateXmlReaderFunction = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

// IXmlReader's interface identifier, as xmllite.h declares it (no library
// of MinGW-w64 defines it).
const GUID kXmlReaderInterface = {
    0x7279fc81, 0x709d, 0x4095, {0xb6, 0x3d, 0x69, 0xfe, 0x4b, 0x0d, 0x90, 0x30}};

CreateXmlReaderFunction CreateXmlReaderFromSystem() {
  static const CreateXmlReaderFunction function = [] {
    HMODULE module = LoadLibraryExW(L"xmllite.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) return CreateXmlReaderFunction(nullptr);
    return reinterpret_cast<CreateXmlReaderFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "CreateXmlReader")));
  }();
  return function;
}

// XmlLite's code for a document type declaration while DTDs are prohibited.
const HRESULT kDtdProhibited = static_cast<HRESULT>(WC_E_DTDPROHIBITED);

// The code points of windows-1252 bytes 0x80-0x9F; the five bytes it
// leaves undefined keep their ISO-8859-1 code points.
const unsigned kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

enum class SingleByte { kNone, kLatin1, kWindows1252 };

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

SingleByte SingleByteNamed(const std::string& name) {
  const std::string lower = Lower(name);
  if (lower == "iso-8859-1" || lower == "iso_8859-1" || lower == "latin1" ||
      lower == "us-ascii" || lower == "ascii") {
    return SingleByte::kLatin1;
  }
  if (lower == "windows-1252" || lower == "cp1252") return SingleByte::kWindows1252;
  return SingleByte::kNone;
}

void AppendUtf8(unsigned code, std::string* out) {
  if (code < 0x80) {
    out->push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (code >> 6)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xE0 | (code >> 12)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// The file as XmlLite reads it: its bytes, or their UTF-8 form when the
// declaration names a single-byte encoding.
class FileInput : public IStream {
 public:
  explicit FileInput(VFileStream* file) : file_(file) {}

  // IUnknown: the object lives on the caller's stack; the count is kept
  // for XmlLite's sake only.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream) {
      *object = static_cast<IStream*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }

  HRESULT STDMETHODCALLTYPE Read(void* data, ULONG count, ULONG* done) override {
    if (!started_) Start();
    ULONG given = 0;
    while (given < count) {
      if (taken_ == pending_.size() && !Refill()) break;
      const size_t n = std::min<size_t>(count - given, pending_.size() - taken_);
      memcpy(static_cast<char*>(data) + given, pending_.data() + taken_, n);
      taken_ += n;
      given += static_cast<ULONG>(n);
    }
    if (done != nullptr) *done = given;
    return given < count ? S_FALSE : S_OK;
  }
  HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override {
    return STG_E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*,
                                   ULARGE_INTEGER*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

 private:
  static constexpr int64_t kBlock = 64 * 1024;

  // Reads the first block and, when its declaration names a single-byte
  // encoding, names UTF-8 in its place.
  void Start() {
    started_ = true;
    std::string first = ReadBlock();
    if (first.compare(0, 5, "<?xml") == 0) {
      const size_t end = first.find("?>");
      const size_t name = first.find("encoding", 0);
      if (end != std::string::npos && name != std::string::npos && name < end) {
        const size_t open = first.find_first_of("\"'", name);
        const size_t close = open == std::string::npos ? open : first.find(first[open], open + 1);
        if (close != std::string::npos && close < end) {
          encoding_ = SingleByteNamed(first.substr(open + 1, close - open - 1));
          // Every name taken is at least as long as "UTF-8".
          if (encoding_ != SingleByte::kNone) {
            const std::string named = "UTF-8" + std::string(1, first[open]);
            std::string padded = named + std::string(close - open - named.size(), ' ');
            first.replace(open + 1, close - open, padded);
          }
        }
      }
    }
    Hand(first);
  }

  std::string ReadBlock() {
    std::string bytes(static_cast<size_t>(kBlock), '\0');
    const int64_t got = file_->Read(&bytes[0], kBlock);
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return bytes;
  }

  bool Refill() {
    const std::string bytes = ReadBlock();
    if (bytes.empty()) return false;
    Hand(bytes);
    return true;
  }

  // Makes bytes the text to hand on, in UTF-8 when the file is single-byte.
  void Hand(const std::string& bytes) {
    pending_.clear();
    taken_ = 0;
    if (encoding_ == SingleByte::kNone) {
      pending_ = bytes;
      return;
    }
    for (char c : bytes) {
      const unsigned byte = static_cast<unsigned char>(c);
      const bool high = encoding_ == SingleByte::kWindows1252 && byte >= 0x80 && byte < 0xA0;
      AppendUtf8(high ? kWindows1252High[byte - 0x80] : byte, &pending_);
    }
  }

  VFileStream* file_;
  ULONG references_ = 1;
  bool started_ = false;
  SingleByte encoding_ = SingleByte::kNone;
  std::string pending_;
  size_t taken_ = 0;
};

std::string Utf8(const WCHAR* text, UINT length) {
  if (length == 0) return std::string();
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                       nullptr, nullptr);
  std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) {
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), &out[0], size, nullptr,
                        nullptr);
  }
  return out;
}

std::string LocalName(IXmlReader* reader) {
  const WCHAR* name = nullptr;
  UINT length = 0;
  if (FAILED(reader->GetLocalName(&name, &length))) return std::string();
  return Utf8(name, length);
}

std::string Value(IXmlReader* reader) {
  const WCHAR* value = nullptr;
  UINT length = 0;
  if (FAILED(reader->GetValue(&value, &length))) return std::string();
  return Utf8(value, length);
}

int64_t LineOf(IXmlReader* reader) {
  UINT line = 0;
  reader->GetLineNumber(&line);
  return static_cast<int64_t>(line);
}

// One start tag with its attributes handed on; an empty element ends too.
void StartElement(IXmlReader* reader, XmlHandler* handler) {
  const std::string name = LocalName(reader);
  const bool empty = reader->IsEmptyElement() != FALSE;
  const int64_t line = LineOf(reader);
  std::vector<std::string> texts;
  for (HRESULT moved = reader->MoveToFirstAttribute(); moved == S_OK;
       moved = reader->MoveToNextAttribute()) {
    texts.push_back(LocalName(reader));
    texts.push_back(Value(reader));
  }
  reader->MoveToElement();
  std::vector<XmlAttribute> attributes;
  for (size_t k = 0; k + 1 < texts.size(); k += 2) {
    attributes.push_back(XmlAttribute{texts[k].c_str(), texts[k + 1].c_str()});
  }
  handler->StartElement(name.c_str(), attributes.data(), attributes.size(), line);
  if (empty) handler->EndElement(name.c_str());
}

std::string MessageOf(HRESULT code) {
  if (code == kDtdProhibited) return kXmlDoctypeRefused;
  char text[48];
  snprintf(text, sizeof text, "XmlLite error 0x%08lX", static_cast<unsigned long>(code));
  return text;
}

}  // namespace

XmlOutcome ReadXmlFile(const char* path, XmlHandler* handler, XmlProblem* error) {
  VFileStream file;
  if (!file.Open(path, OpenRead | OpenWidePath | ShareRead)) return XmlOutcome::kCannotOpen;
  const CreateXmlReaderFunction create = CreateXmlReaderFromSystem();
  IXmlReader* reader = nullptr;
  if (create == nullptr || FAILED(create(kXmlReaderInterface, reinterpret_cast<void**>(&reader),
                                         nullptr))) {
    error->line = 1;
    error->column = 1;
    error->message = "XmlLite is not available";
    return XmlOutcome::kMalformed;
  }
  FileInput input(&file);
  XmlOutcome outcome = XmlOutcome::kRead;
  HRESULT result = reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
  if (SUCCEEDED(result)) result = reader->SetInput(&input);
  XmlNodeType type = XmlNodeType_None;
  // Open elements: white space outside the root is no text of the file's
  // elements (XmlLite reports it, expat does not).
  int64_t depth = 0;
  bool rootSeen = false;
  while (SUCCEEDED(result) && (result = reader->Read(&type)) == S_OK) {
    switch (type) {
      case XmlNodeType_Element:
        rootSeen = true;
        if (reader->IsEmptyElement() == FALSE) ++depth;
        StartElement(reader, handler);
        break;
      case XmlNodeType_EndElement:
        --depth;
        handler->EndElement(LocalName(reader).c_str());
        break;
      case XmlNodeType_Text:
      case XmlNodeType_CDATA:
      case XmlNodeType_Whitespace: {
        if (depth <= 0) break;
        const std::string text = Value(reader);
        handler->Text(text.data(), text.size());
        break;
      }
      case XmlNodeType_None:
        // What XmlLite gives, again and again, for a file cut short inside
        // a tag: the input has ended.
        result = MX_E_INPUTEND;
        break;
      default:
        break;
    }
  }
  // An end without any element, or with one still open, is no whole
  // document (expat says so too): said, never read as a file without levels.
  if (SUCCEEDED(result) && (!rootSeen || depth > 0)) result = MX_E_INPUTEND;
  if (FAILED(result)) {
    UINT line = 0;
    UINT column = 0;
    reader->GetLineNumber(&line);
    reader->GetLinePosition(&column);
    error->line = line;
    error->column = column;
    error->message = MessageOf(result);
    outcome = XmlOutcome::kMalformed;
  }
  reader->SetInput(nullptr);
  reader->Release();
  file.Close();
  return outcome;
}
