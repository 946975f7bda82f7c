#pragma once
// Type codes of analytics parameters: values always travel as text, the code says how the
// host reads them.

namespace Vesmora::EventParamType {

inline constexpr const char* String = "0";
inline constexpr const char* Int = "1";
inline constexpr const char* Double = "2";
inline constexpr const char* Long = "3";
inline constexpr const char* Float = "4";

}  // namespace Vesmora::EventParamType
