/*
 * Builds the feedback link from the inside out: the body is put together as plain text, then it
 * and the fixed subject are encoded as they are joined to the address, which goes in as given.
 */
#include "ui/FeedbackMail.h"

namespace Vesmora {

namespace {
const char* const kSubject = "Vesmora Puzzle Feedback";
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}
}  // namespace

std::string PercentEncode(const std::string& text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // Unsigned bytes keep the shift below within the sixteen hex digits: byte 0xC3 gives "%C3",
  // where a negative char would index before the table.
  for (unsigned char c : text) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string FeedbackBody(const std::string& version, const std::string& playerId, const std::string& hostId) {
  return "Vesmora Puzzle_" + version + "\r\nUID:" + playerId + ".\r\nAID:" + hostId +
         ".  (This content can't be deleted).\r\n\r\n\r\n";
}

std::string FeedbackMailUri(const std::string& address, const std::string& version, const std::string& playerId,
                            const std::string& hostId) {
  return "mailto:" + address + "?subject=" + PercentEncode(kSubject) +
         "&body=" + PercentEncode(FeedbackBody(version, playerId, hostId));
}

}  // namespace Vesmora
