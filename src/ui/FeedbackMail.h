#pragma once
// The feedback mail's "mailto:" address. Subject and body are percent-encoded: the body holds
// the player id and the host's user id, and raw text there could end the body early or add
// fields (a "&cc=" or "&bcc=") to the address the mail app opens.

#include <string>

namespace Vesmora {

// Every byte but the unreserved ones (letters, digits, "-._~") as %XX.
std::string PercentEncode(const std::string& text);

// The body before encoding: version line, "UID:" line, "AID:" line, three line breaks.
std::string FeedbackBody(const std::string& version, const std::string& playerId, const std::string& hostId);

// "mailto:" + address + "?subject=...&body=...", both values encoded.
std::string FeedbackMailUri(const std::string& address, const std::string& version, const std::string& playerId,
                            const std::string& hostId);

}  // namespace Vesmora
