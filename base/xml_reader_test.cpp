// ReadXmlFile on small files: the events in order with their lines, every
// encoding as UTF-8, and the hostile files: a document type declaration
// (an entity bomb, an external entity), malformed and truncated files.
#include "base/xml_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_support.h"

namespace {

using test_support::Utf16;

// Every event as text: "<name a=v line>", "text", "</name>".
class EventLog : public XmlHandler {
 public:
  void StartElement(const char* name, const XmlAttribute* attributes, size_t count,
                    int64_t line) override {
    log += "<" + std::string(name);
    for (size_t k = 0; k < count; ++k) {
      log += " " + std::string(attributes[k].name) + "=" + attributes[k].value;
    }
    log += " " + std::to_string(line) + ">";
  }
  void EndElement(const char* name) override { log += "</" + std::string(name) + ">"; }
  void Text(const char* text, size_t length) override { log.append(text, length); }
  std::string log;
};

struct Reading {
  XmlOutcome outcome;
  std::string log;
  XmlProblem error;
};

Reading Read(const std::string& bytes) {
  test_support::ScratchFolder folder;
  const std::string path = folder.File("file.xml");
  test_support::WriteFile(path, bytes);
  EventLog log;
  Reading reading;
  reading.outcome = ReadXmlFile(path.c_str(), &log, &reading.error);
  reading.log = log.log;
  return reading;
}

TEST(XmlReaderTest, EventsWithTheLinesOfTheirStartTags) {
  Reading r = Read("<?xml version=\"1.0\"?>\n<a x=\"1\">\n <b>t&amp;u</b><c/>\n</a>\n");
  EXPECT_EQ(r.outcome, XmlOutcome::kRead);
  EXPECT_EQ(r.log, "<a x=1 2>\n <b 3>t&u</b><c 3></c>\n</a>");
}

TEST(XmlReaderTest, EveryEncodingReachesTheHandlerAsUtf8) {
  const std::string body = "<a>Zo\xEB</a>";  // e with diaeresis in ISO-8859-1
  const struct {
    const char* name;
    std::string bytes;
    std::string log;
  } cases[] = {
      {"UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>Zo\xC3\xAB</a>", "<a 1>Zo\xC3\xAB</a>"},
      {"UTF-8 with mark", "\xEF\xBB\xBF<a>Zo\xC3\xAB</a>", "<a 1>Zo\xC3\xAB</a>"},
      {"UTF-16 LE", Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<a>Zo</a>", false),
       "<a 2>Zo</a>"},
#ifndef _WIN32  // Wine's XmlLite reads no UTF-16 big-endian
      {"UTF-16 BE", Utf16("<a>Zo</a>", true), "<a 1>Zo</a>"},
#endif
      {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + body,
       "<a 1>Zo\xC3\xAB</a>"},
      {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x80 Zo\xEB\x81</a>",
       "<a 1>\xE2\x82\xAC Zo\xC3\xAB\xC2\x81</a>"},
      {"US-ASCII", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a>Zo</a>", "<a 1>Zo</a>"},
  };
  for (const auto& c : cases) {
    Reading r = Read(c.bytes);
    EXPECT_EQ(r.outcome, XmlOutcome::kRead) << c.name << ": " << r.error.message;
    EXPECT_EQ(r.log, c.log) << c.name;
  }
}

TEST(XmlReaderTest, HostileAndBrokenFilesStopWhereTheyGoWrong) {
  const std::string bomb =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE a [\n <!ENTITY x \"xxxxxxxxxx\">\n"
      " <!ENTITY y \"&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;\">\n]>\n<a>&y;</a>\n";
  const struct {
    const char* name;
    std::string bytes;
    std::string log;  // the events before the error
    int64_t line;
    int64_t column;
    std::string message;  // empty: any message of the parser
  } cases[] = {
      {"entity bomb", bomb, "", 2, 0, kXmlDoctypeRefused},
      {"external entity",
       "<!DOCTYPE a [<!ENTITY e SYSTEM \"/etc/passwd\">]>\n<a>&e;</a>", "", 1, 0,
       kXmlDoctypeRefused},
      {"external DTD", "<!DOCTYPE a SYSTEM \"file:///etc/passwd\">\n<a/>", "", 1, 0,
       kXmlDoctypeRefused},
#ifndef _WIN32  // Wine's XmlLite does not return from a file cut short
      {"truncated", "<a>\n<b>1</b>\n<b>2", "<a 1>\n<b 2>1</b>\n<b 3>2", 3, 0, ""},
#endif
      {"mismatched tag", "<a>\n <b></c>\n</a>", "<a 1>\n <b 2>", 2, 0, ""},
#ifndef _WIN32  // Wine's XmlLite takes a file without any element for an empty one
      {"not XML at all", "just text", "", 1, 0, ""},
#endif
      {"unknown encoding", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><a/>", "", 1, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reading r = Read(c.bytes);
    EXPECT_EQ(r.log, c.log);
    EXPECT_EQ(r.outcome, XmlOutcome::kMalformed);
    EXPECT_EQ(r.error.line, c.line);
    EXPECT_GE(r.error.column, 1);
    if (c.column != 0) {
      EXPECT_EQ(r.error.column, c.column);
    }
    if (!c.message.empty()) {
      EXPECT_EQ(r.error.message, c.message);
    }
    EXPECT_FALSE(r.error.message.empty());
  }
}

TEST(XmlReaderTest, AMissingFileIsNotOpened) {
  test_support::ScratchFolder folder;
  EventLog log;
  XmlProblem error;
  EXPECT_EQ(ReadXmlFile(folder.File("missing.xml").c_str(), &log, &error),
            XmlOutcome::kCannotOpen);
  EXPECT_EQ(log.log, "");
}

}  // namespace
