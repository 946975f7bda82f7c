#pragma once
// What every HTTP backend reads the same way: which addresses it fetches, and the header
// lines of an answer.

#include <string>

#include "platform/Http.h"

namespace Vesmora {

// Only http and https addresses are fetched (any case).
bool IsHttpUrl(const std::string& url);
// One "Name: value" line into the answer's headers: the name lower-cased, both trimmed, a
// repeated name joined to the earlier value as one list. A date header (Date, Expires,
// Last-Modified) holds one date, whose text has a comma of its own: a repeated one keeps the
// first. Lines without a name are skipped.
void AddHeaderLine(const std::string& line, HttpResponse& response);

}  // namespace Vesmora
