#pragma once
// libcurl, opened at run time rather than linked: loading it and the thirty libraries it pulls
// in takes longer than drawing the first frame, so it is opened on a thread of its own when
// the first request is made, and requests wait for it. A system without it answers every request
// with an error, as a device without a network does.

#include <curl/curl.h>

#include <string>

namespace Vesmora {

struct CurlLibrary {
  CURLcode (*global_init)(long flags);
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL* easy);
  CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
  CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
  const char* (*easy_strerror)(CURLcode code);
  CURLM* (*multi_init)();
  CURLMcode (*multi_cleanup)(CURLM* multi);
  CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_perform)(CURLM* multi, int* running);
  CURLMsg* (*multi_info_read)(CURLM* multi, int* left);
  const char* (*multi_strerror)(CURLMcode code);

  // Starts opening the library (and its global set-up) on a thread of its own, once.
  static void StartLoading();
  // Whether the opening has ended (well or not); starts it when it has not begun.
  static bool Ready();
  // The library, waiting for the opening to end; null when it could not be opened (`error`
  // says why).
  static const CurlLibrary* Get(std::string* error = nullptr);
};

}  // namespace Vesmora
