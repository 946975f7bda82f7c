// The update check over HTTPS, as it runs on a device: a loopback TLS server with a
// certificate of its own. Trusted, its forced answer opens the prompt; untrusted (the system's
// certificates only), the answer is refused like any failing request.

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/CurlHttp.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "state/GameModel.h"
#include "state/GameSettings.h"
#include "ui/GameUpdatePanel.h"
#include "ui/HomePanel.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

namespace Vesmora {
namespace {

using namespace std::chrono_literals;

// A self-signed certificate for 127.0.0.1, made with the openssl tool into a scratch folder.
class Certificate {
 public:
  Certificate() {
    dir_ = std::filesystem::temp_directory_path() / ("vesmora-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
                            " -addext subjectAltName=IP:127.0.0.1 -keyout '" + Key() + "' -out '" + Cert() +
                            "' >/dev/null 2>&1";
    ok_ = std::system(cmd.c_str()) == 0;
  }
  ~Certificate() { std::filesystem::remove_all(dir_); }
  bool Ok() const { return ok_; }
  std::string Cert() const { return (dir_ / "cert.pem").string(); }
  std::string Key() const { return (dir_ / "key.pem").string(); }

 private:
  std::filesystem::path dir_;
  bool ok_ = false;
};

class UpdateOverHttps : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cert.Ok()) << "the openssl tool could not make a certificate";
    auto tls = std::make_unique<httplib::SSLServer>(cert.Cert().c_str(), cert.Key().c_str());
    ASSERT_TRUE(tls->is_valid());
    tls->set_keep_alive_max_count(1);  // one request a connection: stop() need not wait it out
    server = std::make_unique<LoopbackServer>(std::move(tls));
    server->Server().Get(R"(/api/v1/update/(.*))", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"product_id":"p","version":"1.5.0","min_version":"1.5.0","show_interval":"1"})",
                      "application/json");
    });
    server->Start();
    GameSettings& s = w.world().Settings();
    s.updateUrl = server->Url("", "https");
    s.appVersion = "1.5.0";
    w.world().Model().Data().CurrentLevel = 12;
    w.world().Model().Data().OpenUpdateTimeStr = "6/8/2026";  // 200 days before the test's today
  }
  void TearDown() override {
    server.reset();
  }
  // Opens home and runs frames until the request is answered (or 5 s pass).
  void OpenHomeAndWait() {
    w.engine().Panels().Open(HomePanel::kName, Layer::Common);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    do {
      w.Advance(1.f / 60.f);
      std::this_thread::sleep_for(2ms);
    } while (w.engine().GetHttp().Pending() > 0 && std::chrono::steady_clock::now() < deadline);
    w.Advance(0.1f);
  }
  bool CloseShown() { return w.Find("GameUpdatePanel/BG/CloseButton")->ActiveSelf(); }

  Certificate cert;
  std::unique_ptr<LoopbackServer> server;
  TestWorld w;
};

TEST_F(UpdateOverHttps, TrustedServiceForcesThePrompt) {
  auto* curl = dynamic_cast<CurlHttp*>(&w.engine().GetHttp());
  ASSERT_NE(curl, nullptr);
  curl->SetCaFile(cert.Cert());
  OpenHomeAndWait();
  ASSERT_TRUE(w.engine().Panels().IsOpen(GameUpdatePanel::kName));
  EXPECT_FALSE(CloseShown());
}

TEST_F(UpdateOverHttps, UntrustedCertificateIsAFailedRequest) {
  OpenHomeAndWait();
  // Not the forced answer: the failure path's optional prompt (200 days since the last one).
  ASSERT_TRUE(w.engine().Panels().IsOpen(GameUpdatePanel::kName));
  EXPECT_TRUE(CloseShown());
}

}  // namespace
}  // namespace Vesmora
