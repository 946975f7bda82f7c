/*
 * Case-blind text rules for HTTP: a scheme test on the start of a URL, and a header-line parser
 * that merges repeats into the response's map.
 */
#include "platform/HttpText.h"

#include <algorithm>
#include <cctype>

namespace Vesmora {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Trim(const std::string& s) {
  const char* ws = " \t\r\n";
  const size_t a = s.find_first_not_of(ws);
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(ws) - a + 1);
}

}  // namespace

bool IsHttpUrl(const std::string& url) {
  const std::string head = Lower(url.substr(0, 8));
  return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

void AddHeaderLine(const std::string& line, HttpResponse& response) {
  const size_t colon = line.find(':');
  if (colon == std::string::npos || colon == 0) return;
  const std::string name = Lower(Trim(line.substr(0, colon)));
  if (name.empty()) return;
  const std::string value = Trim(line.substr(colon + 1));
  // emplace leaves an existing entry alone and returns it, so "a" followed by "b" becomes "a, b"
  // below.
  auto [it, inserted] = response.headers.emplace(name, value);
  if (inserted) return;
  if (name == "date" || name == "expires" || name == "last-modified") return;
  it->second += ", " + value;
}

}  // namespace Vesmora
