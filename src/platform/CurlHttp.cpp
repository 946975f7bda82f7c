#include "platform/CurlHttp.h"


#include <algorithm>
#include <cctype>
#include <list>
#include <mutex>
#include <vector>

#include "platform/CurlLibrary.h"
#include "platform/HttpText.h"
#include "platform/Log.h"

namespace Vesmora {

namespace {

// Handles exist only once the library is open.
const CurlLibrary& Curl() { return *CurlLibrary::Get(); }

struct EasyCleanup {
  void operator()(CURL* c) const { Curl().easy_cleanup(c); }
};
struct MultiCleanup {
  void operator()(CURLM* m) const { Curl().multi_cleanup(m); }
};
using EasyPtr = std::unique_ptr<CURL, EasyCleanup>;
using MultiPtr = std::unique_ptr<CURLM, MultiCleanup>;

// A bad server must not be able to fill memory with one answer.
constexpr size_t kMaxBodyBytes = 16u * 1024 * 1024;
constexpr size_t kMaxHeaderBytes = 256u * 1024;

}  // namespace

struct CurlHttp::Impl {
  struct Transfer {
    EasyPtr easy;
    std::weak_ptr<void> owner;
    std::function<void(const HttpResponse&)> done;
    std::string url;
    HttpResponse response;
    size_t headerBytes = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
  };
  using TransferPtr = std::unique_ptr<Transfer>;

  explicit Impl(Log& l) : log(l) {}

  static size_t OnBody(char* data, size_t size, size_t count, void* user);
  static size_t OnHeader(char* data, size_t size, size_t count, void* user);
  bool Configure(Transfer& t);
  void Fail(TransferPtr t, std::string error);
  void DropOrphans();
  void CollectFinished(std::vector<TransferPtr>& out);
  void Finish(Transfer& t, CURLcode code);
  // Once the library is open: makes the multi handle and starts the requests that waited.
  void StartWaiting();
  void Start(TransferPtr t);

  Log& log;
  MultiPtr multi;
  long connectMs = 10000;
  long requestMs = 20000;
  std::string caFile;
  bool opened = false;                // the library's opening ended (and `multi` is made if it can be)
  bool loadAsked = false;             // a request started the library's opening
  std::string openError;
  std::vector<TransferPtr> waiting;   // asked for while the library was still being opened
  std::list<TransferPtr> running;     // added to the multi handle
  std::vector<TransferPtr> settled;   // finished or refused; delivered by the next Poll
  bool polling = false;
};

size_t CurlHttp::Impl::OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->response.body.size() + n > kMaxBodyBytes) {
    t->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  t->response.body.append(data, n);
  return n;
}

size_t CurlHttp::Impl::OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  t->headerBytes += n;
  if (t->headerBytes > kMaxHeaderBytes) {
    t->tooLarge = true;
    return 0;
  }
  const std::string line(data, n);
  if (line.rfind("HTTP/", 0) == 0) {
    // A new status line: the headers of an earlier (redirect or 100) answer no longer apply.
    t->response.headers.clear();
    return n;
  }
  AddHeaderLine(line, t->response);
  return n;
}

bool CurlHttp::Impl::Configure(Transfer& t) {
  CURL* c = t.easy.get();
  bool ok = Curl().easy_setopt(c, CURLOPT_URL, t.url.c_str()) == CURLE_OK;
#if LIBCURL_VERSION_NUM >= 0x075500
  ok = ok && Curl().easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && Curl().easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
#else
  ok = ok && Curl().easy_setopt(c, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS) == CURLE_OK;
  ok = ok && Curl().easy_setopt(c, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS) ==
                 CURLE_OK;
#endif
  Curl().easy_setopt(c, CURLOPT_PRIVATE, &t);
  Curl().easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM for resolver timeouts
  Curl().easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
  Curl().easy_setopt(c, CURLOPT_TIMEOUT_MS, requestMs);
  if (!caFile.empty()) Curl().easy_setopt(c, CURLOPT_CAINFO, caFile.c_str());
  Curl().easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  Curl().easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  Curl().easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
  Curl().easy_setopt(c, CURLOPT_USERAGENT, "Vesmora/" VESMORA_VERSION);
  Curl().easy_setopt(c, CURLOPT_ERRORBUFFER, t.errorBuffer);
  Curl().easy_setopt(c, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
  Curl().easy_setopt(c, CURLOPT_WRITEDATA, &t);
  Curl().easy_setopt(c, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
  Curl().easy_setopt(c, CURLOPT_HEADERDATA, &t);
  return ok;
}

void CurlHttp::Impl::Fail(TransferPtr t, std::string error) {
  log.Warning("Http: GET " + t->url + " failed: " + error);
  t->response = HttpResponse{};
  t->response.error = std::move(error);
  settled.push_back(std::move(t));
}

void CurlHttp::Impl::DropOrphans() {
  for (auto it = running.begin(); it != running.end();) {
    if ((*it)->owner.expired()) {
      Curl().multi_remove_handle(multi.get(), (*it)->easy.get());
      it = running.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(settled, [](const TransferPtr& t) { return t->owner.expired(); });
  std::erase_if(waiting, [](const TransferPtr& t) { return t->owner.expired(); });
}

void CurlHttp::Impl::Finish(Transfer& t, CURLcode code) {
  HttpResponse& r = t.response;
  if (code == CURLE_OK) {
    long status = 0;
    Curl().easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    r.ok = true;
    r.status = static_cast<int>(status);
    return;
  }
  r.ok = false;
  r.status = 0;
  r.body.clear();
  r.headers.clear();
  r.error = t.tooLarge ? std::string("answer too large") : std::string(Curl().easy_strerror(code));
  if (!t.tooLarge && t.errorBuffer[0] != '\0') r.error += std::string(": ") + t.errorBuffer;
  log.Warning("Http: GET " + t.url + " failed: " + r.error);
}

void CurlHttp::Impl::CollectFinished(std::vector<TransferPtr>& out) {
  int left = 0;
  while (CURLMsg* msg = Curl().multi_info_read(multi.get(), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    const CURLcode code = msg->data.result;
    auto it = std::find_if(running.begin(), running.end(),
                           [easy](const TransferPtr& t) { return t->easy.get() == easy; });
    Curl().multi_remove_handle(multi.get(), easy);
    if (it == running.end()) continue;
    Finish(**it, code);
    out.push_back(std::move(*it));
    running.erase(it);
  }
}

// The library is opened with the first request, so a session that asks for nothing never
// loads it.
CurlHttp::CurlHttp(Log& log) : impl_(std::make_unique<Impl>(log)) {}

CurlHttp::~CurlHttp() {
  // A request asked for libcurl: let its opening end first. Its thread would otherwise still be
  // setting up OpenSSL while a quitting process tears it down (a crash at exit).
  if (impl_->loadAsked) CurlLibrary::Get();
  if (!impl_->multi) return;
  for (auto& t : impl_->running) Curl().multi_remove_handle(impl_->multi.get(), t->easy.get());
  impl_->running.clear();  // easy handles go before the multi handle
}

void CurlHttp::Impl::StartWaiting() {
  if (opened || waiting.empty() || !CurlLibrary::Ready()) return;
  opened = true;
  if (const CurlLibrary* api = CurlLibrary::Get(&openError)) {
    multi.reset(api->multi_init());
    if (!multi) openError = "curl_multi_init failed";
  }
  if (!multi) log.Error("Http: " + openError + "; every request will fail");
  std::vector<TransferPtr> now;
  now.swap(waiting);
  for (auto& t : now) Start(std::move(t));
}

void CurlHttp::Impl::Start(TransferPtr t) {
  if (!multi) return Fail(std::move(t), "no HTTP client (" + openError + ")");
  t->easy.reset(Curl().easy_init());
  if (!t->easy) return Fail(std::move(t), "curl_easy_init failed");
  if (!Configure(*t)) return Fail(std::move(t), "URL or protocol refused");
  const CURLMcode rc = Curl().multi_add_handle(multi.get(), t->easy.get());
  if (rc != CURLM_OK) return Fail(std::move(t), Curl().multi_strerror(rc));
  running.push_back(std::move(t));
}

void CurlHttp::SetCaFile(std::string path) { impl_->caFile = std::move(path); }

void CurlHttp::SetTimeouts(long connectMs, long requestMs) {
  // Zero would mean "wait for ever" to curl: refuse it rather than let a request hang.
  if (connectMs <= 0 || requestMs <= 0) {
    impl_->log.Warning("Http: ignoring timeouts " + std::to_string(connectMs) + "/" +
                       std::to_string(requestMs) + " ms; they must be positive");
    return;
  }
  impl_->connectMs = connectMs;
  impl_->requestMs = requestMs;
}

void CurlHttp::Get(const Lifetime& owner, const std::string& url,
               std::function<void(const HttpResponse&)> done) {
  auto t = std::make_unique<Impl::Transfer>();
  t->owner = owner.Watch();
  t->done = std::move(done);
  t->url = url;
  if (!IsHttpUrl(url)) return impl_->Fail(std::move(t), "only http and https URLs are fetched");
  if (!impl_->opened) {
    CurlLibrary::StartLoading();
    impl_->loadAsked = true;
    impl_->waiting.push_back(std::move(t));  // started by the first poll after the library opened
    impl_->StartWaiting();
    return;
  }
  impl_->Start(std::move(t));
}

void CurlHttp::Poll() {
  Impl& im = *impl_;
  if (im.polling) return;  // a callback polling again would deliver out of turn
  struct PollingFlag {
    bool& flag;
    explicit PollingFlag(bool& f) : flag(f) { flag = true; }
    ~PollingFlag() { flag = false; }
  } polling(im.polling);
  im.StartWaiting();
  im.DropOrphans();
  // Only what settled before this poll's deliveries is delivered now; anything a callback
  // starts below waits for a later poll.
  std::vector<Impl::TransferPtr> ready = std::move(im.settled);
  im.settled.clear();
  if (im.multi && !im.running.empty()) {
    int stillRunning = 0;
    const CURLMcode rc = Curl().multi_perform(im.multi.get(), &stillRunning);
    if (rc != CURLM_OK) im.log.Error(std::string("Http: ") + Curl().multi_strerror(rc));
    im.CollectFinished(ready);
  }
  for (auto& t : ready) {
    // An owner may have gone during an earlier delivery of this same poll.
    if (t->owner.expired() || !t->done) continue;
    auto done = std::move(t->done);
    done(t->response);
  }
}

size_t CurlHttp::Pending() const {
  return impl_->waiting.size() + impl_->running.size() + impl_->settled.size();
}

}  // namespace Vesmora
