#pragma once
// The daily-challenge calendar: one daily board per day of the current month. Today comes from
// the Date header of a web server (never from the device clock), read once per opening without
// holding a frame; until it answers only the waiting text and the back button show, and when it
// fails (no answer, an error, no header, a date that cannot be read) the offline notice does.
// The month's days are cells (future, playable, done); the latest playable day is preselected;
// a progress bar counts the month's won days, with the reward boxes under it. Back from a won
// daily board, the won day flies from its cell into the bar.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/Panel.h"

namespace Vesmora {

class PanelManager;
struct GameContext;
struct Sprite;
class ResourceLoader;
class ChallengeBoxRow;

class ChallengesPanel final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "ChallengesPanel";
  // `url`: the calendar's date service, read at each opening (it must outlive the panels);
  // `takeDailyCollect`: the day the home screen holds, taken once.
  static void Register(PanelManager& panels, GameContext& ctx, const std::string& url,
                       std::function<int()> takeDailyCollect);

  static constexpr int kCells = 31;
  // The years a server's date may name; any other is the server's fault ("No connection").
  static constexpr int kFirstYear = 2000;
  static constexpr int kLastYear = 2199;

  // `url`: the server whose Date header dates the calendar. `takeDailyCollect`: reads the home
  // screen's day just won (-1 or 0 for none) and clears it; may be empty.
  ChallengesPanel(GameContext& ctx, std::string url, std::function<int()> takeDailyCollect);
  ~ChallengesPanel() override;

  void OnOpen(std::shared_ptr<PanelData> data) override;
  void OnClose() override;

  // Days in the month of that date.
  static int GetDaysInCurrentMonth(const DateTime& dateTime);

  void GetWebTime();
  void InitView();
  void CheckSelectDay();
  void SetDailyChallengeUI();
  void ChooseChallengeDayClick(Node& cell);
  void PlayChallenge();
  void InitBoxSliderUI();

  int CurrentYear = 0;
  int CurrentMonth = 0;
  int CurrentDay = 0;
  int NowMonthOneDayOfYear = 0;
  int AllMontjDays = 0;
  int SelectDay = -1;
  int sliderAniCount = 0;
  std::optional<DateTime> WebNowTime() const { return webNowTime_; }
  ChallengeBoxRow* Boxes() const { return boxes_.get(); }

 private:
  void OnDate(bool ok, const std::string& header);
  int DoneDays() const;
  void RunReturnAnimation();
  Node* Cell(int dayOfYear) const;

  GameContext& ctx_;
  std::string url_;
  std::function<int()> takeDailyCollect_;
  std::unique_ptr<ResourceLoader> loader_;
  std::unique_ptr<ChallengeBoxRow> boxes_;
  std::optional<DateTime> webNowTime_;
  Node* LastSelect = nullptr;

  Node* InfoPanel = nullptr;
  Node* DateText = nullptr;
  Node* DateList = nullptr;
  Node* Slider = nullptr;
  Node* MineCount = nullptr;
  Node* goal = nullptr;
  Node* MoveIcon = nullptr;
  Node* BoxsParent = nullptr;
  Node* boxReward = nullptr;
  Node* CliamBtn = nullptr;
  Node* CliamNo = nullptr;
  Node* NoInternet = nullptr;
  Node* Waiting = nullptr;
  Node* BackBtn = nullptr;
};

}  // namespace Vesmora
