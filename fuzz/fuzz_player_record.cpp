// Fuzzes the reading of a stored player record: any text must read without crashing, and
// whatever it reads must write out and read back to the same record (a saved record must
// survive the next start unchanged).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "state/PlayerDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Vesmora::PlayerDataReadResult first = Vesmora::ReadPlayerData(text);
  const std::string written = Vesmora::WritePlayerData(first.data);
  const Vesmora::PlayerDataReadResult second = Vesmora::ReadPlayerData(written);
  if (!second.Clean() || !(second.data == first.data)) std::abort();
  return 0;
}
