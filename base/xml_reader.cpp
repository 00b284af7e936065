// What the XML readers of every platform share (see xml_reader.h).
#include "base/xml_reader.h"

const char kXmlDoctypeRefused[] = "a document type declaration is not allowed";
