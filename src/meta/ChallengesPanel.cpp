/*
 * Shows the current month's daily challenges, with the reward bar and boxes, and starts the chosen
 * day. Opening the panel requests a web address, and the Date header of the answer sets the year,
 * the month and the day numbers that the rest works with. InitView then picks a day, draws the
 * cells and passes on to the bar and boxes. Days are held as days of the year throughout, as the
 * player's progress stores them. After a freshly won day, the bar starts one short, an icon flies
 * from that day's cell to the bar, and the bar is drawn again.
 */
#include "meta/ChallengesPanel.h"

#include <algorithm>

#include "bridge/ScreenDoors.h"
#include "bridge/EventParamType.h"
#include "bridge/FireBaseAnalyticConst.h"
#include "bridge/GameFireBaseReport.h"
#include "content/LoadTable.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "meta/ChallengeBoxRow.h"
#include "meta/ChallengeProgress.h"
#include "meta/FormattingGMT.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "platform/Resources.h"
#include "platform/Scheduler.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"
#include "state/GameConst.h"
#include "state/GameModel.h"
#include "state/GameStart.h"

namespace Vesmora {

namespace {

constexpr float kAnimationDelay = 0.2f;  // from the bar's build to the flight
constexpr float kFlight = 1.0f;          // cell to the bar's target
constexpr float kFillDelay = 0.8f;       // from the flight's start to the bar's fill
constexpr float kFill = 1.0f;
// Longer than kFlight, so the icon has landed by the time this step hides it.
constexpr float kAnimationEnd = 1.2f;    // from the flight's start to the rebuild

}  // namespace

void ChallengesPanel::Register(PanelManager& panels, GameContext& ctx, const std::string& url, std::function<int()> takeDailyCollect) {
  panels.Register(kName, kName, [&ctx, &url, take = std::move(takeDailyCollect)] { return std::make_unique<ChallengesPanel>(ctx, url, take); });
}

ChallengesPanel::ChallengesPanel(GameContext& ctx, std::string url, std::function<int()> takeDailyCollect)
    : ctx_(ctx), url_(std::move(url)), takeDailyCollect_(std::move(takeDailyCollect)) {}

ChallengesPanel::~ChallengesPanel() = default;

int ChallengesPanel::GetDaysInCurrentMonth(const DateTime& dateTime) {
  return DaysInMonth(dateTime.year, dateTime.month);
}

void ChallengesPanel::OnOpen(std::shared_ptr<PanelData>) {
  loader_ = std::make_unique<ResourceLoader>(ctx_.engine.GetResources());
  const std::pair<Node**, const char*> refs[] = {
      {&InfoPanel, "InfoPanel"}, {&DateText, "DateText"}, {&DateList, "DateList"},
      {&Slider, "Slider"},       {&MineCount, "MineCount"}, {&goal, "goal"},
      {&MoveIcon, "MoveIcon"},   {&BoxsParent, "BoxsParent"}, {&boxReward, "boxReward"},
      {&CliamBtn, "CliamBtn"},   {&CliamNo, "CliamNo"},   {&NoInternet, "NoInternet"},
      {&Waiting, "Waiting"},     {&BackBtn, "BackBtn"}};
  for (const auto& [slot, name] : refs) *slot = Ref(name);

  // The order coin, tube, undo is fixed: ChallengeBoxRow picks pictures by index 0, 1 and 2 for
  // those kinds, so swapping entries would show the wrong picture.
  std::array<std::shared_ptr<const Sprite>, 3> rewards = {loader_->LoadSprite("coin", "ui"),
                                                          loader_->LoadSprite("reward_tube", "ui"),
                                                          loader_->LoadSprite("reward_undo", "ui")};
  // The callback redraws the bar and boxes after a claim, which turns the box from ready to
  // claimed.
  boxes_ = std::make_unique<ChallengeBoxRow>(ctx_, Life(), BoxsParent, boxReward, rewards,
                                             [this] { InitBoxSliderUI(); });

  sliderAniCount = 0;
  SetShown(MoveIcon, false);
  SetShown(InfoPanel, false);
  SetShown(NoInternet, false);
  OnClick(BackBtn, [this] {
    ctx_.audio.PlaySound(AudioConst::ButtonClick);
    Close();
  });
  OnClick(CliamBtn, [this] { PlayChallenge(); });
  // The request goes last because its answer draws into the nodes and the box row set up above.
  GetWebTime();
}

void ChallengesPanel::OnClose() {
  // Pending steps and the request end with the panel's lifetime; the loader goes with it.
  boxes_.reset();
  loader_.reset();
}

// The date comes from the server's answer and not from the device's date; the device supplies just
// the offset from UTC used in OnDate.
void ChallengesPanel::GetWebTime() {
  SetShown(Waiting, true);
  ctx_.engine.GetHttp().Get(Life(), url_, [this](const HttpResponse& response) {
    // Success is a finished transfer with a status below 400, as a browser would take it.
    const bool ok = response.ok && response.status > 0 && response.status < 400;
    if (!ok) {
      ctx_.engine.GetLog().Warning("Calendar date request failed: " +
                                   (response.ok ? "status " + std::to_string(response.status) : response.error));
    }
    OnDate(ok, ok ? response.Header("date") : std::string());
  });
}

// A failed request, a missing or unreadable header and a year out of range all end in the
// NoInternet view, with the calendar hidden. InitView runs only with a date in webNowTime_, which
// the later methods read without checking.
void ChallengesPanel::OnDate(bool ok, const std::string& header) {
  SetShown(Waiting, false);
  if (!ok) {
    SetShown(InfoPanel, false);
    SetShown(NoInternet, true);
    return;
  }
  webNowTime_ = header.empty() ? std::nullopt : FormattingGMT(header, ctx_.engine.GetClock().UtcOffsetMinutes());
  // A server that dates itself before 2000 or after 2199 is at fault: no calendar of such a year.
  if (webNowTime_ && (webNowTime_->year < kFirstYear || webNowTime_->year > kLastYear)) {
    ctx_.engine.GetLog().Warning("Calendar date: the server's date \"" + header + "\" is out of range");
    // Clearing the date sends an out-of-range year through the same exit below as an unreadable
    // header.
    webNowTime_.reset();
  } else if (!webNowTime_) {
    ctx_.engine.GetLog().Warning(header.empty() ? std::string("Calendar date: the answer has no Date header")
                                                : "Calendar date: cannot read the Date header \"" + header + "\"");
  }
  if (!webNowTime_) {
    SetShown(InfoPanel, false);
    SetShown(NoInternet, true);
    return;
  }
  const DateTime& now = *webNowTime_;
  CurrentYear = now.year;
  CurrentMonth = now.month;
  CurrentDay = now.DayOfYear();
  DateTime first = now;
  first.day = 1;
  // The day of the year of the 1st, from which the cells are numbered: in March of a non-leap year
  // it is 31 + 28 + 1 = 60.
  NowMonthOneDayOfYear = first.DayOfYear();
  ctx_.start.TimeNow = now;
  InitView();
}

void ChallengesPanel::InitView() {
  // Without a callback the value is 0, which means there is no won day to animate.
  sliderAniCount = takeDailyCollect_ ? takeDailyCollect_() : 0;
  // Only a won day of this month can fly into this month's bar (a day won just before midnight
  // on the last of the month would otherwise start the bar one short of a count it never had).
  const int lastDay = NowMonthOneDayOfYear + GetDaysInCurrentMonth(*webNowTime_) - 1;
  // In April of a non-leap year the range is 91 to 91 + 30 - 1 = 120, so day 90, the last of
  // March, is dropped and the bar is drawn at its full count.
  if (sliderAniCount > 0 && (sliderAniCount < NowMonthOneDayOfYear || sliderAniCount > lastDay ||
                             ChallengeDay(ctx_.model.Data(), sliderAniCount) != 1)) {
    sliderAniCount = 0;
  }
  SetShown(NoInternet, false);
  SetShown(InfoPanel, true);
  // The day is chosen before the cells are drawn, since drawing highlights the cell that equals
  // SelectDay.
  CheckSelectDay();
  SetDailyChallengeUI();
}

// Walks back from today to the 1st and takes the first day stored as 0, so today is preferred and
// then the latest missed day. SelectDay stays -1 when there is none, which shows CliamNo and makes
// PlayChallenge do nothing.
void ChallengesPanel::CheckSelectDay() {
  SelectDay = -1;
  for (int d = CurrentDay; d >= NowMonthOneDayOfYear; --d) {
    if (ChallengeDay(ctx_.model.Data(), d) == 0) {
      SelectDay = d;
      break;
    }
  }
  SetShown(CliamNo, SelectDay == -1);
}

void ChallengesPanel::SetDailyChallengeUI() {
  const size_t month = static_cast<size_t>(std::clamp(CurrentMonth, 1, 12) - 1);
  SetText(DateText, Format("{0}   {1}", GameConst::Moths[month], CurrentYear));
  // Set before the bar is drawn at the end of this method, because DoneDays counts over this many
  // days.
  AllMontjDays = GetDaysInCurrentMonth(*webNowTime_);
  LastSelect = nullptr;
  const int today = webNowTime_->DayOfYear();
  for (size_t i = 0; DateList && i < DateList->ChildCount(); ++i) {
    Node* cell = DateList->Child(i);
    const int d = NowMonthOneDayOfYear + static_cast<int>(i);
    // The name is the cell's key: ChooseChallengeDayClick turns it back into a day and Cell finds
    // the cell by it. With the 1st at day 60, the third cell is named "62", while its label shows
    // 3.
    cell->SetName(std::to_string(d));
    // Cells beyond the end of the month are hidden, so a 30-day month hides a 31st cell.
    cell->SetActive(static_cast<int>(i) < AllMontjDays);
    Node* select = cell->Find("select");
    SetShown(select, false);
    if (d == SelectDay && select) {
      select->SetActive(true);
      LastSelect = select;
    }
    const bool future = today < d;
    const bool done = ChallengeDay(ctx_.model.Data(), d) > 0;
    SetShown(cell->Find("iconh"), future);
    SetShown(cell->Find("icon"), !future);
    SetShown(cell->Find("iconf"), done);
    // Only a past day not yet won takes a tap.
    OnClick(cell, future || done ? std::function<void()>() : [this, cell] { ChooseChallengeDayClick(*cell); });
    const std::string number = std::to_string(i + 1);
    for (const char* path : {"icon/num", "select/num", "iconh/num"}) SetText(cell->Find(path), number);
  }
  InitBoxSliderUI();
}

void ChallengesPanel::ChooseChallengeDayClick(Node& cell) {
  const int d = std::atoi(cell.Name().c_str());
  // The old mark is hidden before the new one is shown. The other way round, a tap on the day
  // already selected would leave it unmarked.
  SetShown(LastSelect, false);
  LastSelect = cell.Find("select");
  SetShown(LastSelect, true);
  SelectDay = d;
}

void ChallengesPanel::PlayChallenge() {
  if (SelectDay == -1) return;
  ctx_.audio.PlaySound(AudioConst::ButtonClick);
  // A day the daily table lacks is refused by the level flow: the calendar stays.
  if (!ctx_.manager.StartDailyLevel(true, SelectDay)) return;
  ctx_.report.ReportEvent(FireBaseAnalyticConst::DailyPlay, {FireBaseAnalyticConst::level},
                          std::vector<std::string>{std::to_string(ctx_.model.Data().CurrentLevel)},
                          {EventParamType::Int});
  // Reached only once the daily level has started, so a refused day leaves both the home screen
  // and this panel open.
  ctx_.doors.closeHome();
  Close();
}

// Counts the days of this month stored as exactly 1. The range comes from NowMonthOneDayOfYear and
// AllMontjDays, so both must be set first.
int ChallengesPanel::DoneDays() const {
  int done = 0;
  for (int d = NowMonthOneDayOfYear; d < NowMonthOneDayOfYear + AllMontjDays; ++d) {
    if (ChallengeDay(ctx_.model.Data(), d) == 1) ++done;
  }
  return done;
}

// Runs after the cells are drawn, after a box is claimed and at the end of the return animation.
// It reads the progress afresh each time, so it can be repeated.
void ChallengesPanel::InitBoxSliderUI() {
  const int done = DoneDays();
  const auto& table = ctx_.tables.ChallengeRewardDatas();
  // The bar is full at the last record's day count, or at the month's length when the table is
  // missing, empty or ends with a count that is not positive.
  const int barMax = table && !table->empty() && table->back().Num > 0 ? table->back().Num : AllMontjDays;
  if (Slider) {
    if (!Slider->slider) Slider->slider.emplace();
    Slider->slider->minValue = 0;
    Slider->slider->maxValue = static_cast<float>(barMax);
    // While a won day waits to fly in, the bar starts one short: with 5 days won it shows 4,
    // though the count beside it already says 5.
    Slider->slider->value = static_cast<float>(sliderAniCount > 0 ? done - 1 : done);
  }
  SetText(MineCount, std::to_string(done));
  if (boxes_) {
    boxes_->Build(CurrentMonth, done, [this, barMax](int num) {
      if (!Slider || !BoxsParent) return 0.f;
      // Places a day count along the bar, measured from its centre. With a maximum of 28 and a
      // width of 400, 7 days give k = 0.25 and x = -200 + 100 = -100, which is then converted to
      // the row's space.
      const float k = std::clamp(static_cast<float>(num) / static_cast<float>(std::max(barMax, 1)), 0.f, 1.f);
      const Vec3 world = Slider->LocalToWorld({-Slider->size.x / 2 + k * Slider->size.x, 0, 0});
      return BoxsParent->WorldToLocal(world).x;
    });
  }
  if (sliderAniCount > 0) ctx_.engine.GetScheduler().Delay(Life(), kAnimationDelay, [this] { RunReturnAnimation(); });
}

Node* ChallengesPanel::Cell(int dayOfYear) const {
  return DateList ? DateList->Find(std::to_string(dayOfYear)) : nullptr;
}

void ChallengesPanel::RunReturnAnimation() {
  Scheduler& scheduler = ctx_.engine.GetScheduler();
  Node* cell = Cell(sliderAniCount);
  if (cell && MoveIcon && goal) {
    // The icon is put on the cell before it is moved under `goal`. The tween works in the parent's
    // space, so its zero target is the origin of `goal`.
    MoveIcon->SetWorldPosition(cell->WorldPosition());
    MoveIcon->SetActive(true);
    MoveIcon->SetParent(*goal, true);
    scheduler.Play(tween::MoveLocal(*MoveIcon, Vec3{}, kFlight));
  }
  // Cleared before the delayed steps run: otherwise the rebuild at the end would draw the bar one
  // short again and schedule another flight, without end. It is cleared even when no icon could
  // fly, and the fill still follows.
  sliderAniCount = 0;
  scheduler.Delay(Life(), kFillDelay, [this] {
    if (Slider) ctx_.engine.GetScheduler().Play(tween::SliderFill(*Slider, static_cast<float>(DoneDays()), kFill));
  });
  scheduler.Delay(Life(), kAnimationEnd, [this] {
    SetShown(MoveIcon, false);
    InitBoxSliderUI();
  });
}

}  // namespace Vesmora
